// The combat hooks the mission fills from its own controller, and the installers of the folders above.
#include <map>

#include "mission/CombatWorld.h"
#include "mission/EnemyBaseCtrl.h"
#include "mission/SceneController.h"

namespace Quorvel {

namespace {
// Looked up on every hook call rather than captured, so the hooks follow a replaced controller and
// fall back to 0, false or nothing without one.
SceneController* Controller() { return SceneController::instance.get(); }

// A function-local static is built on first use, so registering is possible even during static
// initialisation.
std::map<std::string, std::function<void(CombatWorld&)>>& Installers() {
  static std::map<std::string, std::function<void(CombatWorld&)>> installers;
  return installers;
}
}  // namespace

void CombatWorld::InstallGameHooks() {
  CombatWorld& w = Get();
  w.missionExists = [] { return Controller() != nullptr; };
  w.maxHeight = [] { return Controller() ? Controller()->maxHeight : 0.0f; };
  w.defeatCount = [] { return Controller() ? Controller()->GetDefeatCount() : 0; };
  w.currentMission = [] { return Controller() ? Controller()->currentMission : 0; };
  w.weekIndex = [] {
    SceneController* sc = Controller();
    const Data::MissionConfig* m = sc ? sc->GetCurrentMissionConfig() : nullptr;
    return m ? m->weekIndex : 0;
  };
  w.onKilledEnemy = [](EnemyBaseCtrl* e) {
    if (SceneController* sc = Controller()) sc->OnKilledEnemy(static_cast<int>(e->configId));
  };
  // Runs in name order after the mission's hooks are set, so an installer can override them.
  for (const auto& [name, installer] : Installers()) installer(w);
}

void CombatWorld::SetHookInstaller(const std::string& name, std::function<void(CombatWorld&)> installer) {
  if (!installer) return;
  // Must come before the move below, which leaves the parameter unspecified and unfit to call.
  installer(Get());
  Installers()[name] = std::move(installer);
}

}  // namespace Quorvel
