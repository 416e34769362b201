/*
 * Checks names from the loaded item records against the main scene's live lists and counts those
 * that match nothing. CheckContentNames walks the records and hands each name to a Checker, whose
 * lookups end either silently or in Fault, which logs and counts. It has to run after the items
 * are loaded and the scene's controllers exist, since whatever is absent is skipped rather than
 * reported.
 */
#include "app/ContentNames.h"

#include <optional>
#include <string>

#include "data/Items.h"
#include "engine/core/Log.h"
#include "foundation/ObjectPooler.h"
#include "foundation/SoundController.h"
#include "ui/UIController.h"

namespace app {

namespace {

class Checker {
 public:
  int faults = 0;

  void Sound(const std::string& record, const char* field, const std::optional<std::string>& name) {
    // Without a sound controller there is no list to compare with, and an unset or empty name asks
    // for no sound, so neither counts as a fault.
    auto* sounds = Quorvel::SoundController::instance.get();
    if (!sounds || !name || name->empty()) return;
    // The match is exact, so a name differing only in case is reported.
    for (const auto& sound : sounds->sounds)
      if (sound.name == *name) return;
    Fault(record, field, *name, "sound");
  }
  void Effect(const std::string& record, const char* field, const std::optional<std::string>& name) {
    auto* pooler = Quorvel::ObjectPooler::instance.get();
    if (!pooler || !name || name->empty()) return;
    for (const auto& pool : pooler->pools)
      if (pool.tag == *name) return;
    Fault(record, field, *name, "effect");
  }
  void Picture(const std::string& record, const std::string& name) {
    auto* ui = Quorvel::UIController::instance.get();
    if (ui && !name.empty() && !ui->GetSpriteByName(name)) Fault(record, "thumb", name, "interface picture");
  }

 private:
  void Fault(const std::string& record, const char* field, const std::string& name, const char* what) {
    ++faults;
    // Record 12 with an unmatched fireSound "bang" reads: 12.fireSound: "bang" names no sound of
    // the main scene, after the configuration file's name.
    engine::Log::Error(std::string(Quorvel::Items::kConfigFile) + ": " + record + "." + field + ": \"" + name +
                       "\" names no " + what + " of the main scene");
  }
};

}  // namespace

int CheckContentNames() {
  const Quorvel::Items* items = Quorvel::Items::instance;
  // A result of 0 can therefore also mean that nothing was checked.
  if (!items || !items->IsLoaded()) return 0;
  Checker check;
  for (const auto& r : items->GetAllBulletOrMissileItems()) {
    const std::string id = std::to_string(r.itemId);
    check.Sound(id, "fireSound", r.fireSound);
    check.Sound(id, "explosionSound", r.explosionSound);
    check.Effect(id, "explosionFX", r.explosionFX);
  }
  for (const auto& r : items->GetAllSceneItems()) check.Picture(std::to_string(r.itemId), r.thumb);
  for (const auto& r : items->GetAllResourceItems()) check.Picture(std::to_string(r.itemId), r.thumb);
  for (const auto& r : items->GetAllBoosterItems()) check.Picture(std::to_string(r.itemId), r.thumb);
  return check.faults;
}

}  // namespace app
