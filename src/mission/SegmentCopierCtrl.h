#pragma once
// Design-time helper: gathers the ground outline points, obstacles and enemies that lie inside
// the horizontal extent of a box on its object, so a stage section can be reused elsewhere.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class SegmentCopierCtrl : public engine::Component {
 public:
  std::vector<int> copiedIndices;
  std::vector<engine::Ref<engine::Transform>> copiedTransforms;

  void Copy();

  template <class T>
  static void Fields(engine::FieldTable<T>&) {}
};

}  // namespace Quorvel
