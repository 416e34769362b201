/*
 * Builds a notice over the whole window with a button to leave, and answers whether the player has
 * asked to quit. Show assembles canvas, backdrop, texts and button; a click on the button and
 * QuitRequested meet in a shared flag, while the keys are read straight from the input module.
 * Until Show has run, QuitRequested is false.
 */
#include "app/BootFailureScreen.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "data/GameLayers.h"

namespace app {

namespace {

engine::GameObject* Place(engine::GameObject* parent, const char* name, float x, float y, float w, float h) {
  return engine::ui::CreateBoxChild(parent, name, x, y, w, h);
}

engine::ui::Text* Label(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                        const std::string& text, float size) {
  auto* label = Place(parent, name, x, y, w, h)->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = size;
  // A long reason breaks into lines within its box.
  label->wrap = true;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  return label;
}

}  // namespace

void BootFailureScreen::Show(const std::string& reason) {
  // A second call changes nothing, so the first reason stays on screen.
  if (_shown) return;
  _shown = true;
  _quit = std::make_shared<bool>(false);

  engine::GameObject* root = engine::GameObject::Create("BootFailure");
  root->AddComponent<engine::ui::RectTransform>();
  auto* canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = Quorvel::GameLayers::DrawOrder("BootFailureCanvas");
  auto* back = Place(root, "Background", 0, 0, 1920, 1080)->AddComponent<engine::ui::Image>();
  back->color = engine::Color{0.10f, 0.11f, 0.09f, 1};
  // Boxes are centred by hand on a width of 1920: 160 + 1600 + 160 here, 760 + 400 + 760 for the
  // button.
  Label(root, "Title", 160, 700, 1600, 120, "SKYREND COULD NOT START", 72);
  Label(root, "Reason", 160, 380, 1600, 300, reason.empty() ? "The reason was not logged." : reason, 36);

  auto* face = Place(root, "QuitButton", 760, 160, 400, 130)->AddComponent<engine::ui::Image>();
  face->color = engine::Color{0.55f, 0.16f, 0.12f, 1};
  auto* button = face->gameObject()->AddComponent<engine::ui::Button>();
  // The handler holds its own share of the flag, so a click has somewhere to write even after this
  // object is gone.
  button->onClick.Add([quit = _quit] { *quit = true; });
  Label(face->gameObject(), "Caption", 0, 0, 400, 130, "QUIT", 56);
}

bool BootFailureScreen::QuitRequested(engine::InputModule& input) const {
  if (!_shown) return false;
  return (_quit && *_quit) || input.GetKeyDown(engine::Key::Escape) || input.GetKeyDown(engine::Key::Return) ||
         input.GetKeyDown(engine::Key::Space);
}

}  // namespace app
