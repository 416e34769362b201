#pragma once
// Covers the screen while a mission is built: starts the mission at once, shows its number, week
// and a filling bar for three seconds, then offers the boosters (not before a versus match) and
// closes.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/ProgressPanelCtrl.h"

namespace Quorvel {


class MissionLoadingWindowCtrl : public ClosableWindowCtrl {
 public:
  static engine::Ref<MissionLoadingWindowCtrl> instance;
  static constexpr float kLoadingSeconds = 3.0f;

  // All may be absent.
  engine::Ref<engine::ui::Text> MissionText, WeekText, TipText;
  engine::Ref<engine::ui::Image> WeekImage;
  engine::Ref<ProgressPanelCtrl> LoadingProgress;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void Update() override;
  // Escape and pad B: the player changed their mind; the mission is taken down again and the
  // campaign map comes back.
  bool HasBackWay() const override { return true; }
  void OnClickBackButton() override;
  int mission() const { return _mission; }
  // A versus match on the arena: titled "VERSUS", no boosters offered.
  bool IsVersusLoad() const;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("MissionText", &MissionLoadingWindowCtrl::MissionText)
        .Add("WeekText", &MissionLoadingWindowCtrl::WeekText)
        .Add("TipText", &MissionLoadingWindowCtrl::TipText)
        .Add("WeekImage", &MissionLoadingWindowCtrl::WeekImage)
        .Add("LoadingProgress", &MissionLoadingWindowCtrl::LoadingProgress);
  }

 private:
  engine::Routine _LoadMission();
  void _ShowMission();

  int _mission = 0;
  float _elapsed = 0;
};

}  // namespace Quorvel
