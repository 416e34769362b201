#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class Routine;
using RoutineHandle = uint64_t;

// Base of every behaviour attached to a GameObject. The engine calls the lifecycle hooks in the
// frame order of the architecture: Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate,
// OnDisable, OnDestroy. A class that does not override Update/LateUpdate/FixedUpdate costs
// nothing per frame: the base versions take the component off the frame list the first time.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;

  // Routines started here end when this component is destroyed or its object is deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Registered type name ("" when the type is not registered).
  const std::string& typeName() const;
  // Where type names come from: the component registry sets it when it is first used.
  using TypeNameLookup = const std::string& (*)(const Component& component);
  static void SetTypeNames(TypeNameLookup lookup);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { callbackMask_ |= kNoUpdate; }
  virtual void LateUpdate() { callbackMask_ |= kNoLateUpdate; }
  virtual void FixedUpdate() { callbackMask_ |= kNoFixedUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // The stay hooks run every physics step for every touching pair; the base versions note that the
  // class does not override them so that physics can skip the call (and building a Collision2D).
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) { callbackMask_ |= kNoTriggerStay; }
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) { callbackMask_ |= kNoCollisionStay; }
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  // False once the base stay hook has run (the class does not override it).
  bool wantsTriggerStay() const { return !(callbackMask_ & kNoTriggerStay); }
  bool wantsCollisionStay() const { return !(callbackMask_ & kNoCollisionStay); }

 private:
  friend class GameObject;
  friend class Engine;
  friend class ComponentList;
  static constexpr uint8_t kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;
  static constexpr uint8_t kNoTriggerStay = 8, kNoCollisionStay = 16;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // between OnEnable and OnDisable
  uint8_t callbackMask_ = 0;
  int listSlot_[4] = {-1, -1, -1, -1};  // update, late, fixed, start
};

}  // namespace engine
