#pragma once
// The common base of list items and panels, and its option record.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class UIBehaviour;

struct UIBehaviourOptions {
  virtual ~UIBehaviourOptions() = default;
  // The item's key in a keyed list, or the record id it shows.
  int id = 0;
  // Template to create this item from; overrides the list's own.
  engine::Ref<UIBehaviour> template_;
};

class UIBehaviour : public engine::Component {
 public:
  virtual void Init(std::shared_ptr<UIBehaviourOptions> data) { (void)data; }
  virtual void SetSelected(bool isTrue) { (void)isTrue; }
  void RefreshLayout() {}
  // Anchored position back to zero.
  void Recenter();

  template <class T>
  static void Fields(engine::FieldTable<T>&) {}
};

}  // namespace Quorvel
