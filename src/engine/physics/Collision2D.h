#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

// One point of a contact, seen from the receiving side.
struct ContactPoint2D {
  Vec2 point;                // world position
  Vec2 normal;               // unit vector from the other collider towards the receiving one
  float normalImpulse = 0;   // impulse the solver applied along the normal in the step (N·s)
  float tangentImpulse = 0;  // friction impulse
};

// What a solid contact tells OnCollisionEnter2D/Stay2D/Exit2D. "collider" is the other side,
// "otherCollider" the receiving side's own collider (the names follow what a 2D engine's users
// expect). Exit carries no contact points.
struct Collision2D {
  Collider2D* collider = nullptr;           // the other collider
  Collider2D* otherCollider = nullptr;      // this side's collider
  Rigidbody2D* rigidbody = nullptr;         // the other collider's body (nullptr when static without one)
  Rigidbody2D* otherRigidbody = nullptr;    // this side's body
  GameObject* gameObject = nullptr;         // the other collider's object
  // Velocity of the other side relative to this one at the first contact point. On enter it is the
  // approach velocity from before the step resolved the impact, which is what a damage model needs.
  Vec2 relativeVelocity;
  int contactCount = 0;
  ContactPoint2D contacts[2];

  // Sum of the normal impulses over the contact points.
  float normalImpulse() const {
    float s = 0;
    for (int i = 0; i < contactCount; ++i) s += contacts[i].normalImpulse;
    return s;
  }
};

}  // namespace engine
