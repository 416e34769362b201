#pragma once
// Enemies coming into view are pointed out: for a moment a mark stands over each one, so that a
// few pixels of infantry on a wide view are seen before they fire.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace engine {
class GameObject;
}

namespace Quorvel {

class EnemyBaseCtrl;

class EnemySpotterCtrl : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MarkTemplate;  // copied for each enemy being pointed out
  float markSeconds = 1.5f;                      // how long a mark stays (game time)
  float markLift = 2.5f;                         // world units above the enemy's feet

  void LateUpdate() override;
  // Marks on show now (for tests).
  int shownMarks() const { return _shown; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("MarkTemplate", &EnemySpotterCtrl::MarkTemplate)
        .Add("markSeconds", &EnemySpotterCtrl::markSeconds)
        .Add("markLift", &EnemySpotterCtrl::markLift);
  }

 private:
  struct Spotted {
    engine::Ref<EnemyBaseCtrl> enemy;
    double since = 0;
  };
  std::vector<Spotted> _spotted;
  std::vector<engine::Ref<engine::GameObject>> _marks;
  int _shown = 0;
};

}  // namespace Quorvel
