#pragma once
// What the mission controller does to its player airplane: name the airplane templates and the
// flying copy in its field table, copy the selected airplane onto a runway, revive it, fill it up at
// the end and destroy it. The mission sits below the airplane folder and never includes it; the
// airplane folder registers the one implementation along with its components.
#include "engine/core/Math.h"
#include "engine/serial/Field.h"

namespace engine {
class Transform;
}

namespace Quorvel {

class SceneController;

class PlayerAirplaneOps {
 public:
  virtual ~PlayerAirplaneOps() = default;

  virtual void AddFields(engine::FieldTable<SceneController>& f) const = 0;
  virtual void HideTemplateInScene(SceneController& sc) const = 0;
  virtual void Load(SceneController& sc, int runwayIndex) const = 0;
  virtual void Destroy(SceneController& sc) const = 0;
  virtual void PlaceRevived(SceneController& sc, engine::Vec3 position) const = 0;
  virtual void FillForEndMission(SceneController& sc) const = 0;
  virtual int RunwayIndex(const SceneController& sc) const = 0;
  virtual int AirplaneIndex(const SceneController& sc, int airplaneId) const = 0;
  virtual engine::Transform* PlayerTransform(const SceneController& sc) const = 0;
  // The camera follows the airplane of that slot from now on.
  virtual void FollowSlot(SceneController& sc, int slot) const = 0;
  // A fresh airplane for one slot on that runway, in place of the slot's old one (versus).
  virtual void ReplaceSlot(SceneController& /*sc*/, int /*slot*/, int /*runwayIndex*/) const {}

  // nullptr until the airplane folder has registered.
  static const PlayerAirplaneOps* Get();
  static void Register(const PlayerAirplaneOps* ops);
};

}  // namespace Quorvel
