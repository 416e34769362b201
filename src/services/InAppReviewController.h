#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/serial/Field.h"
#include "engine/core/Routine.h"

namespace Quorvel {

// Asks the app store for its review prompt; whether it shows is the store's decision, and the
// outcome is neither learnt nor kept.
class InAppReviewController : public engine::Component {
 public:
  static engine::Ref<InAppReviewController> instance;

  void Awake() override;
  void OnDestroy() override;

  void ShowRequestReview();
  // The review information between the request and the end of the launch.
  const std::optional<std::string>& reviewInfo() const { return _reviewInfo; }

  template <class T>
  static void Fields(engine::FieldTable<T>&) {}

 private:
  engine::Routine _RequestReview();
  std::optional<std::string> _reviewInfo;
};

}  // namespace Quorvel
