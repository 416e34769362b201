/*
 * Ties a component to its GameObject and to the current engine. While gameObject_ is null, the
 * lookups answer with null or an empty name and set_enabled only stores the flag. Once the object
 * is active, set_enabled also puts the component on or off the engine's frame lists and calls the
 * matching hook.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string empty;
  return gameObject_ ? gameObject_->name() : empty;
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (gameObject_) gameObject_->MarkHierarchyChanged();
  // On an inactive object the hooks wait: GameObject::Activate reads enabled_ when the object
  // wakes.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  Engine& e = Engine::Get();
  if (value) {
    if (!onEnableCalled_) {
      onEnableCalled_ = true;
      e.Register(this);
      OnEnable();
    }
  } else if (onEnableCalled_) {
    onEnableCalled_ = false;
    e.Unregister(this);
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::Error("routine not started: '" + name() + "' is inactive");
    return 0;
  }
  return Engine::Get().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Get().routines().Stop(handle); }

void Component::StopAllRoutines() {
  // TryGet rather than Get, so that this does nothing when no engine is current.
  if (Engine* e = Engine::TryGet()) e->routines().StopOwnedBy(this);
}

namespace {
Component::TypeNameLookup& TypeNames() {
  static Component::TypeNameLookup lookup = nullptr;
  return lookup;
}
}  // namespace

void Component::SetTypeNames(TypeNameLookup lookup) { TypeNames() = lookup; }

const std::string& Component::typeName() const {
  static const std::string empty;
  return TypeNames() ? TypeNames()(*this) : empty;
}

}  // namespace engine
