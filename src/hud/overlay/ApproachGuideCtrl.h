#pragma once
// Finding and flying down to the next runway: a marker over it with its distance (pinned to the
// screen's edge, pointing, while it is off screen), the approach guide (the glide path's band and
// where the airplane is in it) once the runway is near, and the stall warning.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Quorvel {

class ApproachGuideCtrl : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> Marker;       // moved over the runway or along the edge
  engine::Ref<engine::ui::RectTransform> MarkerArrow;  // turned toward the runway when pinned
  engine::Ref<engine::ui::Text> DistanceText;
  engine::Ref<engine::GameObject> Guide;                 // the approach guide, shown near the runway
  engine::Ref<engine::ui::RectTransform> GuideBand;     // the glide path's band on the scale
  engine::Ref<engine::ui::RectTransform> GuidePlane;    // the airplane's mark on the scale
  engine::Ref<engine::ui::Text> GuideText;               // HIGH / ON PATH / LOW
  engine::Ref<engine::GameObject> StallWarning;

  // The guide shows from this far before the runway's near end (world units).
  float guideDistance = 450;
  // The scale's half-height stands for this much height off the path (world units).
  float guideScale = 12;
  // Speed share of top speed below which, in the air, the stall warning shows.
  float stallShare = 0.58f;

  void LateUpdate() override;

  // How the airplane's height compares with the path's band at x: -1 low, 0 on it, 1 high.
  static int Deviation(float height, float pathHeight, float band);
  // What the guide's label reads for a deviation.
  static const char* DeviationText(int deviation);
  // What the guide reads: with the gear up nothing else matters, for a belly on the runway never
  // counts as a landing.
  static const char* Reading(int deviation, bool gearDown);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("Marker", &ApproachGuideCtrl::Marker)
        .Add("MarkerArrow", &ApproachGuideCtrl::MarkerArrow)
        .Add("DistanceText", &ApproachGuideCtrl::DistanceText)
        .Add("Guide", &ApproachGuideCtrl::Guide)
        .Add("GuideBand", &ApproachGuideCtrl::GuideBand)
        .Add("GuidePlane", &ApproachGuideCtrl::GuidePlane)
        .Add("GuideText", &ApproachGuideCtrl::GuideText)
        .Add("StallWarning", &ApproachGuideCtrl::StallWarning)
        .Add("guideDistance", &ApproachGuideCtrl::guideDistance)
        .Add("guideScale", &ApproachGuideCtrl::guideScale)
        .Add("stallShare", &ApproachGuideCtrl::stallShare);
  }

 private:
  void _Hide();
};

}  // namespace Quorvel
