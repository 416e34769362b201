/*
 * Reads, copies and writes a reminder record through one table that pairs names with members, so
 * all three operations cover the same eight fields.
 */
#include "services/LocalNotificationFields.h"

#include "engine/serial/FieldCodec.h"

namespace engine {

using N = Quorvel::Data::LocalNotificationData;

namespace {

const FieldTable<N>& Table() {
  // Built on the first call and then shared; a member missing from this chain would be neither
  // read, copied nor written.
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

}  // namespace

bool FieldCodec<N>::Read(const Json& j, N& v, ReadContext& ctx) { return Table().ReadObject(j, v, ctx); }
void FieldCodec<N>::Copy(const N& s, N& d, const CopyMap& m) { Table().CopyObject(s, d, m); }
void FieldCodec<N>::Write(const N& v, Json& j) { Table().WriteObject(v, j); }

}  // namespace engine
