#pragma once
#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct Anchor {
  Object* target = nullptr;
};
}  // namespace detail

// Base of everything a Ref can point at (game objects and components).
class Object {
 public:
  Object() : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { anchor_->target = nullptr; }

  const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }
  // True once Destroy has been asked for (the object still exists until the end of the frame).
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Engine;
  friend class GameObject;
  std::shared_ptr<detail::Anchor> anchor_;
  bool destroyRequested_ = false;
};

// A weak handle. Tests false once its target is destroyed, so a destroyed thing counts as none.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) anchor_ = static_cast<const Object*>(p)->anchor();
  }
  Ref(T& p) : Ref(&p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : anchor_(o.anchor_), ptr_(o.ptr_) {}

  T* get() const { return (anchor_ && anchor_->target) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() { anchor_.reset(); ptr_ = nullptr; }
  // Identity, even after the target is gone.
  const void* raw() const { return ptr_; }

  template <class U>
  bool operator==(const Ref<U>& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  template <class U>
  Ref<U> As() const {
    Ref<U> r;
    if (U* u = dynamic_cast<U*>(get())) r = Ref<U>(u);
    return r;
  }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<detail::Anchor> anchor_;
  T* ptr_ = nullptr;
};

}  // namespace engine
