/*
 * Calls a scene-wired listener by looking its method name up in the target's message table.
 */
#include "engine/ui/UIEvent.h"

namespace engine::detail {

void CallPersistent(MonoBehaviour* target, const std::string& method, const MessageArg& argument) {
  const MessageEntry* entry = target->GetMessages().Find(method);
  if (entry == nullptr) {
    Debug::LogWarning("UI event: '" + method + "' is not a message of '" + target->name + "'.", target);
    return;
  }
  // A throwing listener is logged here, so UIEvent::Invoke carries on with the rest.
  try {
    entry->call(*target, argument);
  } catch (...) {
    Debug::LogException(std::current_exception(), target);
  }
}

}  // namespace engine::detail
