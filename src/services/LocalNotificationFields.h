#pragma once
// Field table of the reminder record, so that the list of reminders can be written in the scene.

#include "data/Data.h"
#include "engine/serial/Field.h"

namespace engine {

template <>
struct FieldCodec<Quorvel::Data::LocalNotificationData> {
  using N = Quorvel::Data::LocalNotificationData;
  static bool Read(const Json& j, N& v, ReadContext& ctx);
  static void Copy(const N& s, N& d, const CopyMap& m);
  static void Write(const N& v, Json& j);
};

}  // namespace engine
