#pragma once
// Ref<T>: a weak, generation-checked handle to an engine object. `if (ref)` is the liveness test (set
// and not destroyed); using a dead handle throws MissingReferenceError, which the player catches at the
// message, event or coroutine boundary.

#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
[[noreturn]] void ThrowMissingReference(const char* typeName);
}

template <class T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  Ref(T* object) noexcept : ptr_(object) {
    if (object != nullptr) handle_ = static_cast<const Object*>(object)->Handle();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
  noexcept : ptr_(other.ptr_), handle_(other.handle_) {}

  bool alive() const noexcept { return ptr_ != nullptr && detail::ObjectTable::Alive(handle_); }
  explicit operator bool() const noexcept { return alive(); }
  // The object, or nullptr when unset or dead.
  T* get() const noexcept { return alive() ? ptr_ : nullptr; }
  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }
  void reset() noexcept { *this = Ref(); }

  // Same object (two dead handles to the same object still compare equal, like the engine's handles).
  template <class U>
  bool operator==(const Ref<U>& other) const noexcept {
    return Identity() == other.Identity();
  }
  bool operator==(std::nullptr_t) const noexcept { return !alive(); }
  bool operator==(const T* object) const noexcept { return get() == object; }

  const void* Identity() const noexcept { return static_cast<const Object*>(ptr_); }
  detail::ObjectHandle handle() const noexcept { return handle_; }

 private:
  template <class U>
  friend class Ref;
  T* checked() const {
    if (!alive()) detail::ThrowMissingReference(ptr_ == nullptr ? "unset" : "destroyed");
    return ptr_;
  }
  T* ptr_ = nullptr;
  detail::ObjectHandle handle_{};
};

// The engine's liveness test for a raw object pointer.
inline bool IsAlive(const Object* object) noexcept {
  return object != nullptr && detail::ObjectTable::Alive(object->Handle());
}

// Downcast that yields an empty handle when the object is of another type or dead.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace engine
