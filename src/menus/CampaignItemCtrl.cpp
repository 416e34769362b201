/*
 * Draws one mission's marker on the campaign map and hands clicks on it to the missions window
 * above it. Init and SetSelected store their value and then call _Redraw, which reads the win
 * count afresh and sets the parts from it.
 */
#include "menus/CampaignItemCtrl.h"

#include <string>

#include "foundation/LocalStore.h"
#include "menus/MissionsWindowCtrl.h"

namespace Quorvel {

namespace {
int StoredWins() { return LocalStore::instance ? LocalStore::instance->GetWins() : 0; }

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void CampaignItemCtrl::Init(std::shared_ptr<UIBehaviourOptions> data) {
  UIBehaviour::Init(data);
  // Without data the marker keeps the mission number it had.
  if (data) _mission = data->id;
  _Redraw();
}

void CampaignItemCtrl::SetSelected(bool isTrue) {
  _selected = isTrue;
  _Redraw();
}

void CampaignItemCtrl::OnClickThis() {
  MissionsWindowCtrl* window = gameObject()->GetComponentInParent<MissionsWindowCtrl>();
  if (!window) return;
  // Won missions and the next one can be chosen; later ones stay shut.
  if (StoredWins() + 1 >= _mission) window->OnClickMissionItem(this);
}

void CampaignItemCtrl::_Redraw() {
  _startMission = 1;
  _endMission = 39;
  _wins = StoredWins();
  const bool won = _wins >= _mission;
  if (Path) {
    Path->gameObject()->SetActive(_mission < _endMission);
    Path->color = won ? FinishedColor : NormalColor;
  }
  SetShown(IndicatorPin, false);
  SetShown(FinishedFlag, won);
  SetShown(Circle, !won);
  // Selection overrides the flag and circle set just above, so a chosen mission shows the pin even
  // when won.
  if (_selected) {
    SetShown(IndicatorPin, true);
    SetShown(FinishedFlag, false);
    SetShown(Circle, false);
  }
  // With 4 wins, mission 5 is open and 6 is locked, the same limit that OnClickThis applies.
  SetShown(Lock, !_selected && _mission > _wins + 1);
  if (MissionText) MissionText->text = std::to_string(_mission);
}

}  // namespace Quorvel
