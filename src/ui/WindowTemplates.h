#pragma once
// The window template fields of UIController by name ("MissionsWindow", "ResultWindow", ...), for
// code that names windows in text: the scenario driver and the shipped-interface test.
#include <span>
#include <string_view>

#include "engine/core/Object.h"
#include "ui/ClosableWindowCtrl.h"

namespace Quorvel {

class UIController;

struct WindowTemplateField {
  std::string_view name;
  engine::Ref<ClosableWindowCtrl> UIController::*field;
};

// Every template field of UIController, in the order of its field table.
std::span<const WindowTemplateField> WindowTemplateFields();
// The field of that name (exact spelling), or nullptr.
const WindowTemplateField* FindWindowTemplateField(std::string_view name);

// The open, shown window copied from the template field `name`, or nullptr (also while there is
// no controller or the shipped interface leaves the field empty).
ClosableWindowCtrl* OpenWindowOf(std::string_view name);

}  // namespace Quorvel
