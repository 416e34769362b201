#pragma once
// Field table of the reminder record, so that the list of reminders can be written in the scene.

#include "data/Data.h"
#include "engine/serial/Field.h"

namespace engine {

template <>
struct FieldCodec<Quorvel::Data::LocalNotificationData> {
  using N = Quorvel::Data::LocalNotificationData;
  static const FieldTable<N>& Table() {
    static const FieldTable<N> t = [] {
      FieldTable<N> f;
      f.Add("itemId", &N::itemId)
          .Add("isTimeFromInstall", &N::isTimeFromInstall)
          .Add("isLapseNotification", &N::isLapseNotification)
          .Add("time", &N::time)
          .Add("day", &N::day)
          .Add("name", &N::name)
          .Add("description", &N::description)
          .Add("analyticsEventName", &N::analyticsEventName);
      return f;
    }();
    return t;
  }
  static bool Read(const Json& j, N& v, ReadContext& ctx) { return Table().ReadObject(j, v, ctx); }
  static void Copy(const N& s, N& d, const CopyMap& m) { Table().CopyObject(s, d, m); }
  static void Write(const N& v, Json& j) { Table().WriteObject(v, j); }
};

}  // namespace engine
