#pragma once
// What the tests read inside the interface's small behaviours, one access struct per class (each
// class names its struct a friend).
#include "ui/ProgressPanelCtrl.h"
#include "ui/TextEffects.h"

namespace Quorvel {

struct ProgressPanelCtrlTestAccess {
  // The panel's own width, taken at creation: the filler's width at full progress.
  static float fullWidth(const ProgressPanelCtrl& panel) { return panel._fullWidth; }
};

struct TextWriterCtrlTestAccess {
  static int maxCharacterCount(const TextWriterCtrl& writer) { return writer._maxCharacterCount; }
};

}  // namespace Quorvel
