#pragma once
// Field tables of the mission records, so that the mission table can be written in the scene.
// Only the unit that builds the mission controller's table includes this.

#include "data/Data.h"
#include "engine/serial/FieldCodec.h"

namespace engine {

template <>
struct FieldCodec<Quorvel::Data::RewardData> {
  using R = Quorvel::Data::RewardData;
  static const FieldTable<R>& Table() {
    static const FieldTable<R> t = [] {
      FieldTable<R> f;
      f.Add("resourceItem", &R::resourceItem).Add("count", &R::count);
      return f;
    }();
    return t;
  }
  static bool Read(const Json& j, R& v, ReadContext& ctx) { return Table().ReadObject(j, v, ctx); }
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
  static bool Read(const Json& j, M& v, ReadContext& ctx) { return Table().ReadObject(j, v, ctx); }
  static void Copy(const M& s, M& d, const CopyMap& m) { Table().CopyObject(s, d, m); }
  static void Write(const M& v, Json& j) { Table().WriteObject(v, j); }
};

}  // namespace engine
