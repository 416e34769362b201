/*
 * Turns option records into child items kept in a map by id. Init fills or reuses the slots, while
 * Clear and Remove only deactivate objects, so a later Init with the same id finds its item and
 * shows it again.
 */
#include "ui/DataListComponentCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/serial/Instantiate.h"

namespace Quorvel {

// Ids missing from the new list are left as they are: after ids 1 and 2, an Init with only 2 still
// shows 1 unless Clear ran first.
void DataListComponentCtrl::Init(std::shared_ptr<UIBehaviourOptions> data) {
  auto* options = dynamic_cast<DataListComponentOptions*>(data.get());
  if (!options) return;
  if (!items) items.emplace();
  for (const auto& entry : options->list) {
    if (!entry) continue;
    // Indexing the map inserts an empty slot for a new id, so the failure paths below erase it
    // again before moving on.
    engine::Ref<UIBehaviour>& slot = (*items)[entry->id];
    if (!slot) {
      UIBehaviour* tmpl = entry->template_ ? entry->template_.get() : options->template_.get();
      if (!tmpl) {
        items->erase(entry->id);
        continue;
      }
      engine::GameObject* copy = engine::Instantiate(*tmpl->gameObject(), transform(), true);
      slot = engine::Ref<UIBehaviour>(copy ? copy->GetComponent<UIBehaviour>() : nullptr);
      if (!slot) {
        items->erase(entry->id);
        continue;
      }
    }
    UIBehaviour* item = slot.get();
    item->Init(entry);
    item->gameObject()->SetActive(true);
  }
}

void DataListComponentCtrl::Clear() {
  if (!items) return;
  for (auto& [id, item] : *items)
    if (item) item->gameObject()->SetActive(false);
}

void DataListComponentCtrl::Remove(int itemId) {
  if (UIBehaviour* item = GetItem(itemId)) item->gameObject()->SetActive(false);
}

UIBehaviour* DataListComponentCtrl::GetItem(int itemId) const {
  if (!items) return nullptr;
  auto it = items->find(itemId);
  return it == items->end() ? nullptr : it->second.get();
}

}  // namespace Quorvel
