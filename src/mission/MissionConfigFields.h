/*
 * Teaches the serializer to read, copy and write reward and mission records. Each codec keeps one
 * field table and hands all three operations to it, so a field added to the table takes part in
 * each of them. Read goes further: after the table has filled the record, chosen numbers go
 * through ContentChecks, and a fault fails the read with the field's name in front.
 */
#pragma once
// Field tables of the mission records, so that the mission table can be written in the scene.
// Only the unit that builds the mission controller's table includes this.

#include "data/ContentChecks.h"
#include "data/Data.h"
#include "engine/serial/FieldCodec.h"

namespace engine {

template <>
struct FieldCodec<Quorvel::Data::RewardData> {
  using R = Quorvel::Data::RewardData;
  static const FieldTable<R>& Table() {
    // Built by the lambda on the first call and shared by later ones; a function-local static is
    // initialised once even with several threads.
    static const FieldTable<R> t = [] {
      FieldTable<R> f;
      f.Add("resourceItem", &R::resourceItem).Add("count", &R::count);
      return f;
    }();
    return t;
  }
  static bool Read(const Json& j, R& v, ReadContext& ctx) {
    // The record is filled before its count is checked, so after a failed read it may already hold
    // the rejected values.
    if (!Table().ReadObject(j, v, ctx)) return false;
    // A negative reward would take coins for a victory.
    if (auto fault = Quorvel::ContentChecks::CheckNumber("MissionConfig", "rewards.count", v.count))
      return ctx.Fail("count: " + *fault);
    return true;
  }
  static void Copy(const R& s, R& d, const CopyMap& m) { Table().CopyObject(s, d, m); }
  static void Write(const R& v, Json& j) { Table().WriteObject(v, j); }
};

template <>
struct FieldCodec<Quorvel::Data::MissionConfig> {
  using M = Quorvel::Data::MissionConfig;
  static const FieldTable<M>& Table() {
    static const FieldTable<M> t = [] {
      FieldTable<M> f;
      f.Add("mission", &M::mission)
          .Add("weekIndex", &M::weekIndex)
          .Add("runwayIndex", &M::runwayIndex)
          .Add("fuelPercentage", &M::fuelPercentage)
          .Add("rewards", &M::rewards)
          .Add("distance", &M::distance);
      return f;
    }();
    return t;
  }
  static bool Read(const Json& j, M& v, ReadContext& ctx) {
    if (!Table().ReadObject(j, v, ctx)) return false;
    // The values are widened to double so that one loop can check them all. The first fault ends
    // the read, so later fields in the list go unreported. A new numeric field needs an entry here
    // as well as in the table to be checked.
    const std::pair<const char*, double> numbers[] = {{"mission", v.mission},
                                                      {"weekIndex", v.weekIndex},
                                                      {"runwayIndex", v.runwayIndex},
                                                      {"fuelPercentage", v.fuelPercentage}};
    for (const auto& [field, value] : numbers)
      if (auto fault = Quorvel::ContentChecks::CheckNumber("MissionConfig", field, value))
        return ctx.Fail(std::string(field) + ": " + *fault);
    return true;
  }
  static void Copy(const M& s, M& d, const CopyMap& m) { Table().CopyObject(s, d, m); }
  static void Write(const M& v, Json& j) { Table().WriteObject(v, j); }
};

}  // namespace engine
