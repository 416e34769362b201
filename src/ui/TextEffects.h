#pragma once
// Small label behaviours: the safe-area fitter, the typewriter, the stopwatch and the shadowed label.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/serial/Field.h"

namespace Quorvel {

// Keeps its rectangle inside the screen's safe area (fitted at creation and every 3 seconds).
class SafeAreaFitter : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void Fit();

  template <class T>
  static void Fields(engine::FieldTable<T>&) {}

 private:
  engine::Ref<engine::ui::RectTransform> _rectTransform;
  engine::Routine _Refit();
};

// Types its label's text out one character every 0.02 to 0.03 seconds.
class TextWriterCtrl : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> Text;

  void Start() override;
  void Update() override;
  void AddWriter(const std::string& textToWrite);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("Text", &TextWriterCtrl::Text);
  }

 private:
  friend struct TextWriterCtrlTestAccess;
  std::string _textToWrite;
  int _characterIndex = 0;
  int _maxCharacterCount = 0;
  float _timer = 0;
};

// A stopwatch label: minutes and seconds, "1:5" for 65 seconds.
class TimerUI : public engine::Component {
 public:
  bool timerActive = false;
  float currentTime = 0;
  engine::Ref<engine::ui::Text> currentTimeText;

  void Update() override;
  void StartTimer();
  void StopTimer();

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("timerActive", &TimerUI::timerActive)
        .Add("currentTime", &TimerUI::currentTime)
        .Add("currentTimeText", &TimerUI::currentTimeText);
  }
};

// Sets a label that sits over a dark copy of itself (a sibling named "Shadow"): both say `text`.
void SetShadowedText(engine::ui::Text* label, const std::string& text);

}  // namespace Quorvel
