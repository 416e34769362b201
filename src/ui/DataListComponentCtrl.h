#pragma once
// A keyed item list: one item per id, created from a template on the id's first appearance and
// reused (shown again, re-initialised) on every later Init. Items are children of the list's own
// object and are only ever hidden, never destroyed by the list.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ui/UIBehaviour.h"

namespace Quorvel {

struct DataListComponentOptions : UIBehaviourOptions {
  std::vector<std::shared_ptr<UIBehaviourOptions>> list;
};

class DataListComponentCtrl : public UIBehaviour {
 public:
  std::optional<std::map<int, engine::Ref<UIBehaviour>>> items;

  void Init(std::shared_ptr<UIBehaviourOptions> data) override;
  void Clear();
  void Remove(int itemId);
  UIBehaviour* GetItem(int itemId) const;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    UIBehaviour::Fields(f);
  }
};

}  // namespace Quorvel
