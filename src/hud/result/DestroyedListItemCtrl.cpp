/*
 * Fills one row with the thumbnail found through the item's id and with its count, leaving the
 * thumbnail alone when no record is found.
 */
#include "hud/result/DestroyedListItemCtrl.h"

#include "data/Items.h"
#include "ui/UIController.h"

namespace Quorvel {

void DestroyedListItemCtrl::Init(std::shared_ptr<UIBehaviourOptions> data) {
  const auto* options = dynamic_cast<const DestroyedListItemOptions*>(data.get());
  // Null options or another options type leave the row unchanged.
  if (!options) return;
  const Data::SceneItemData* record = Items::instance ? Items::instance->GetSceneItemById(options->id) : nullptr;
  if (record && ThumbImage && UIController::instance)
    ThumbImage->sprite = UIController::instance->GetSpriteByName(record->thumb);
  if (CountText) CountText->set_text("x" + std::to_string(options->count));
}

}  // namespace Quorvel
