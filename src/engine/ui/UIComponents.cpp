/*
 * Ties UI component classes to the text names they are registered under, one RegisterComponent
 * call per type.
 */
#include "engine/ui/UIComponents.h"

#include "engine/serial/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutOverlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void RegisterUIComponents() {
  // These strings are separate from the C++ names, though they spell the same here. Renaming a
  // class should leave its string alone, or data that still holds the old name no longer matches
  // it.
  RegisterComponent<RectTransform>("RectTransform");
  RegisterComponent<Canvas>("Canvas");
  RegisterComponent<CanvasGroup>("CanvasGroup");
  RegisterComponent<RectMask2D>("RectMask2D");
  RegisterComponent<LayoutOverlay>("LayoutOverlay");
  RegisterComponent<Image>("Image");
  RegisterComponent<Text>("Text");
  RegisterComponent<Button>("Button");
  RegisterComponent<InputField>("InputField");
  RegisterComponent<Toggle>("Toggle");
  RegisterComponent<Slider>("Slider");
  RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
  RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
}

}  // namespace engine::ui
