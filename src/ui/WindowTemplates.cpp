/*
 * Turns a window's name in text into the live window on screen. A constant table pairs each name
 * with a pointer to a UIController member, so it holds no windows itself. A lookup goes from name
 * to table entry, then to the template held by the current controller, then to the open copy that
 * WindowManager tracks.
 */
#include "ui/WindowTemplates.h"

#include "ui/UIController.h"
#include "ui/WindowManager.h"

namespace Quorvel {

namespace {
// Name and member pointer come from one token, so renaming a field also changes the text callers
// must pass.
#define SKYREND_WINDOW_FIELD(name) WindowTemplateField{#name, &UIController::name}
constexpr WindowTemplateField kFields[] = {
    SKYREND_WINDOW_FIELD(SplashScreenWindow),     SKYREND_WINDOW_FIELD(MainMenuWindow),
    SKYREND_WINDOW_FIELD(MissionsWindow),         SKYREND_WINDOW_FIELD(SettingsWindow), SKYREND_WINDOW_FIELD(AccessibilityWindow),
    SKYREND_WINDOW_FIELD(UpgradesWindow),         SKYREND_WINDOW_FIELD(UpgradeActionWindow),
    SKYREND_WINDOW_FIELD(UpgradeActionWindowNew), SKYREND_WINDOW_FIELD(UnlockWindow),
    SKYREND_WINDOW_FIELD(MissionLoadingWindow),   SKYREND_WINDOW_FIELD(StoryWindow),
    SKYREND_WINDOW_FIELD(GameOverlayWindow),      SKYREND_WINDOW_FIELD(ResultWindow),
    SKYREND_WINDOW_FIELD(PauseWindow),            SKYREND_WINDOW_FIELD(ShopWindow),
    SKYREND_WINDOW_FIELD(PurchaseMapWindow),      SKYREND_WINDOW_FIELD(BoosterSelectionWindow),
    SKYREND_WINDOW_FIELD(DealPopupWindow),        SKYREND_WINDOW_FIELD(TutorialsWindow),
    SKYREND_WINDOW_FIELD(RateAppWindow),          SKYREND_WINDOW_FIELD(ShareAppWindow),
    SKYREND_WINDOW_FIELD(MoreGamesWindow),        SKYREND_WINDOW_FIELD(OverlayMessageWindow),
    SKYREND_WINDOW_FIELD(ReplaysWindow),          SKYREND_WINDOW_FIELD(TwoPlayersWindow),
    SKYREND_WINDOW_FIELD(HostGameWindow),         SKYREND_WINDOW_FIELD(JoinGameWindow),
};
#undef SKYREND_WINDOW_FIELD
}  // namespace

std::span<const WindowTemplateField> WindowTemplateFields() { return kFields; }

const WindowTemplateField* FindWindowTemplateField(std::string_view name) {
  for (const WindowTemplateField& f : kFields)
    if (f.name == name) return &f;
  return nullptr;
}

ClosableWindowCtrl* OpenWindowOf(std::string_view name) {
  const WindowTemplateField* f = FindWindowTemplateField(name);
  UIController* ui = UIController::instance.get();
  // Both pointers must be checked before the member pointer is applied below.
  if (!f || !ui || !ui->WindowManager) return nullptr;
  const ClosableWindowCtrl* windowTemplate = (ui->*(f->field)).get();
  ClosableWindowCtrl* open = windowTemplate ? ui->WindowManager->GetOpenWindow(windowTemplate) : nullptr;
  // Only the copy opened last is considered: if it is inactive the result is nullptr, even when an
  // earlier copy is still active.
  return open && open->IsActive() ? open : nullptr;
}

}  // namespace Quorvel
