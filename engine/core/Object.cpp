#include "engine/core/Object.h"

#include "engine/platform/Debug.h"

namespace engine {
namespace detail {

ObjectHandle ObjectTable::Register() {
  ++live_;
  if (!free_.empty()) {
    uint32_t index = free_.back();
    free_.pop_back();
    return {index, generations_[index]};
  }
  generations_.push_back(1);
  return {static_cast<uint32_t>(generations_.size() - 1), 1};
}

void ObjectTable::Release(ObjectHandle handle) {
  if (!Alive(handle)) return;
  --live_;
  // NOTE: a generation that wraps after 2^32 deaths of one slot would alias; the slot retires instead.
  if (++generations_[handle.index] != 0) free_.push_back(handle.index);
}

}  // namespace detail

namespace {
int nextInstanceId = 1;

const std::string& ObjectName(const Object& object) { return object.name; }
// Log entries name their context object; set once here, as any object's constructor links this file.
[[maybe_unused]] const bool logNamesObjects = (Debug::SetContextName(&ObjectName), true);
}  // namespace

Object::Object() : handle_(detail::ObjectTable::Register()), instanceId_(nextInstanceId++) {}
Object::Object(std::string objectName) : Object() { name = std::move(objectName); }
Object::~Object() { detail::ObjectTable::Release(handle_); }

}  // namespace engine

namespace engine::detail {
void ThrowMissingReference(const char* state) {
  throw MissingReferenceError(std::string("MissingReferenceError: the referenced object is ") + state +
                              " but a script is still trying to access it.");
}
}  // namespace engine::detail

#include "engine/core/Event.h"

namespace engine::detail {
void LogHandlerException(std::exception_ptr error) { Debug::LogException(error); }
}  // namespace engine::detail
