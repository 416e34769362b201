/*
 * Ties each 2D physics component class to the type name it is registered under; the call fills the
 * shared registry, so it has to run before anything looks these names up.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/serial/Registry.h"

namespace engine {

void RegisterPhysicsComponents() {
  RegisterComponent<Rigidbody2D>("Rigidbody2D");
  RegisterComponent<BoxCollider2D>("BoxCollider2D");
  RegisterComponent<CircleCollider2D>("CircleCollider2D");
  RegisterComponent<PolygonCollider2D>("PolygonCollider2D");
  RegisterComponent<EdgeCollider2D>("EdgeCollider2D");
  RegisterComponent<WheelJoint2D>("WheelJoint2D");
}

}  // namespace engine
