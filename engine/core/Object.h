#pragma once
// Base of every engine object (game objects, components, assets): an instance id, a name, and a slot in
// the object table that makes weak handles (Ref<T>) cheap and safe.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Thrown when a script uses an object that has been destroyed (a dead Ref).
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

// Slot index and generation. A slot's generation is bumped when its object dies, so an old handle can
// never see a later object that reuses the slot.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
};

class ObjectTable {
 public:
  static ObjectHandle Register();
  static void Release(ObjectHandle handle);
  static bool Alive(ObjectHandle handle) noexcept {
    return handle.index != 0 && handle.index < generations_.size() &&
           generations_[handle.index] == handle.generation;
  }
  static std::size_t LiveCount() noexcept { return live_; }

 private:
  // Slot 0 is never used, so a default handle is always dead.
  static inline std::vector<uint32_t> generations_{1};
  static inline std::vector<uint32_t> free_{};
  static inline std::size_t live_ = 0;
};

}  // namespace detail

class Object {
 public:
  Object();
  explicit Object(std::string objectName);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const noexcept { return instanceId_; }
  detail::ObjectHandle Handle() const noexcept { return handle_; }
  // Destroy has been called; the object still lives until the end of the frame.
  bool IsDestroyPending() const noexcept { return destroyPending_; }

  std::string name;

  // Destroyed at the end of the frame (after `seconds` of game time when positive); calling it again
  // does nothing. Game objects take their components and children with them.
  static void Destroy(Object* object, float seconds = 0.0f);
  // Destroyed now. For the engine and tests: scripts use Destroy.
  static void DestroyImmediate(Object* object);
  // Moves a root game object (or a component's root) into the scene that survives scene loads.
  static void DontDestroyOnLoad(Object* object);

 protected:
  // The engine's own tear-down of this kind of object; returns false when it may not be destroyed.
  virtual void DestroyNow();

 private:
  friend struct ObjectAccess;
  detail::ObjectHandle handle_;
  int instanceId_;
  bool destroyPending_ = false;
};

namespace detail {
Object* AdoptLooseObject(std::unique_ptr<Object> object);
}

// Creates an object that no scene owns (a texture, a sprite, a data instance); the player owns it
// until it is destroyed.
template <class T, class... A>
T* NewObject(A&&... args) {
  auto object = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = object.get();
  detail::AdoptLooseObject(std::move(object));
  return raw;
}

// Engine-internal access to the private state of objects.
struct ObjectAccess {
  static void MarkDestroyPending(Object& o) { o.destroyPending_ = true; }
  static void CallDestroyNow(Object& o) { o.DestroyNow(); }
};

}  // namespace engine
