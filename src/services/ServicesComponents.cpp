// Component types of the platform services that scene files may name.
#include "engine/serial/Registry.h"
#include "services/AdController.h"
#include "services/AnalyticsController.h"
#include "services/InAppReviewController.h"
#include "services/LocalNotificationController.h"
#include "services/MediationController.h"

namespace Quorvel {

// Ties each component class to the string by which scene files name it. The string is the contract
// with those files, so renaming a class can leave it alone, while changing the string means
// changing the scenes too.
void RegisterServicesComponents() {
  using engine::RegisterComponent;
  RegisterComponent<AdController>("AdController");
  RegisterComponent<MediationController>("MediationController");
  RegisterComponent<LocalNotificationController>("LocalNotificationController");
  RegisterComponent<AnalyticsController>("AnalyticsController");
  RegisterComponent<InAppReviewController>("InAppReviewController");
}

}  // namespace Quorvel
