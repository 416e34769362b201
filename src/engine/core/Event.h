#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

// A multicast callback. Listeners added or removed while it fires take effect on the next Invoke,
// except that a removed listener is never called again.
template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;
  ListenerId Add(Fn fn) {
    listeners_.push_back({++nextId_, std::move(fn)});
    return nextId_;
  }
  void Remove(ListenerId id) {
    for (auto& l : listeners_)
      if (l.id == id) l.fn = nullptr;
    Compact();
  }
  void Clear() {
    for (auto& l : listeners_) l.fn = nullptr;
    Compact();
  }
  bool empty() const {
    for (auto& l : listeners_)
      if (l.fn) return false;
    return true;
  }
  size_t size() const {
    size_t n = 0;
    for (auto& l : listeners_) n += l.fn ? 1 : 0;
    return n;
  }
  void Invoke(Args... args) {
    ++firing_;
    size_t n = listeners_.size();
    for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
      if (listeners_[i].fn) {
        Fn copy = listeners_[i].fn;  // the listener may remove itself
        copy(args...);
      }
    }
    --firing_;
    Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Listener {
    ListenerId id;
    Fn fn;
  };
  void Compact() {
    if (firing_ == 0) std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
  }
  std::vector<Listener> listeners_;
  ListenerId nextId_ = 0;
  int firing_ = 0;
};

}  // namespace engine
