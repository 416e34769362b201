/*
 * Hands the player airplane's component classes to the scene reader, each under a text name, and
 * installs the MissionPlayer object through PlayerAirplaneOps. Everything happens in one function
 * that keeps no result, so it has to run before a scene or prefab naming these components is read.
 */
#include "airplane/AirplaneComponents.h"

#include "airplane/AirplaneCharacteristicsCtrl.h"
#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneDamageCtrl.h"
#include "airplane/AirplaneEngineCtrl.h"
#include "airplane/AirplaneFXCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "airplane/AirplaneWheelCtrl.h"
#include "airplane/AutopilotCtrl.h"
#include "airplane/DogfightPilotCtrl.h"
#include "airplane/BaseAirplaneInputCtrl.h"
#include "airplane/CameraController.h"
#include "airplane/CameraSolverCtrl.h"
#include "airplane/DamageablePartCtrl.h"
#include "airplane/GroundCheckCtrl.h"
#include "airplane/LandingIndicatorCtrl.h"
#include "airplane/MissionPlayer.h"
#include "airplane/TestCharacteristicsCtrl.h"
#include "airplane/TouchControls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/serial/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "mission/PlayerShootBaseCtrl.h"

namespace Quorvel {

void RegisterAirplaneComponents() {
  using engine::RegisterComponent;
  // Only the address is handed over, so the object is static: it outlives this call, and a pointer
  // kept by the receiver stays valid until the program shuts down.
  static const MissionPlayer missionPlayer;
  PlayerAirplaneOps::Register(&missionPlayer);
  // The text is the name that scene data uses for the type, separate from the C++ class name.
  // Renaming a class is harmless as long as its text stays; changing the text cuts off data
  // written with the old one.
  RegisterComponent<AirplaneEngineCtrl>("AirplaneEngineCtrl");
  RegisterComponent<AirplaneDamageCtrl>("AirplaneDamageCtrl");
  RegisterComponent<AirplaneFuelCtrl>("AirplaneFuelCtrl");
  RegisterComponent<AirplaneFXCtrl>("AirplaneFXCtrl");
  RegisterComponent<BaseAirplaneInputCtrl>("BaseAirplaneInputCtrl");
  RegisterComponent<CameraController>("CameraController");
  RegisterComponent<LandingIndicatorCtrl>("LandingIndicatorCtrl");
  RegisterComponent<AirplaneCtrl>("AirplaneCtrl");
  RegisterComponent<AirplaneCharacteristicsCtrl>("AirplaneCharacteristicsCtrl");
  RegisterComponent<TestCharacteristicsCtrl>("TestCharacteristicsCtrl");
  RegisterComponent<AirplaneWheelCtrl>("AirplaneWheelCtrl");
  RegisterComponent<GroundCheckCtrl>("GroundCheckCtrl");
  RegisterComponent<CameraSolverCtrl>("CameraSolverCtrl");
  RegisterComponent<AutopilotCtrl>("AutopilotCtrl");
  RegisterComponent<DogfightPilotCtrl>("DogfightPilotCtrl");
  RegisterComponent<AirplaneMobileInputPitchJoystickCtrl>("AirplaneMobileInputPitchJoystickCtrl");
  RegisterComponent<ThrottleSliderCtrl>("ThrottleSliderCtrl");
  // This class lives in the global namespace, unlike its neighbours, hence the leading colons.
  RegisterComponent<::JoystickComponentCtrl>("JoystickComponentCtrl");
  RegisterComponent<DamageablePartCtrl>("DamageablePartCtrl");
}

}  // namespace Quorvel
