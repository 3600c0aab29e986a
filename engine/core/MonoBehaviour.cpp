/*
 * Gives script components coroutines and delayed calls by name. Coroutines are handed to the
 * Scheduler, with their chains listed in coroutines_, while delayed calls are entries in the
 * current world's invokes list, matched by host and method name. The destructor cancels both.
 */
#include "engine/core/MonoBehaviour.h"

#include <algorithm>

#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {

MonoBehaviour::~MonoBehaviour() {
  CancelInvoke();
  // Iterates over a copy, so the loop stays valid even if Stop takes the chain out of coroutines_.
  auto chains = coroutines_;
  for (detail::CoroutineChain* chain : chains) detail::Scheduler::Stop(chain);
}

Coroutine MonoBehaviour::StartCoroutine(Task routine) {
  if (gameObject() == nullptr || !gameObject()->activeInHierarchy() || IsDestroyPending()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" +
                        (gameObject() ? gameObject()->name : std::string()) + "' is inactive!",
                    this);
    return {};
  }
  return detail::Scheduler::Start(this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(const Coroutine& routine) {
  auto chain = routine.chain().lock();
  // An expired handle, or a chain hosted by another component, is ignored.
  if (!chain || chain->host != this) return;
  detail::Scheduler::Stop(chain.get());
}

void MonoBehaviour::StopAllCoroutines() { detail::Lifecycle::StopCoroutinesOf(this); }

void MonoBehaviour::Invoke(const std::string& methodName, float seconds) {
  InvokeRepeating(methodName, seconds, 0.0f);
}

void MonoBehaviour::InvokeRepeating(const std::string& methodName, float seconds, float repeatRate) {
  if (GetMessages().Find(methodName) == nullptr) {
    Debug::LogWarning("Trying to Invoke method " + methodName + " which this component does not declare.", this);
    return;
  }
  detail::World& world = detail::CurrentWorld();
  // The due time is absolute: at game time 10, a delay of 2 gives 12 and a negative delay gives
  // 10. Queuing the same method twice adds two entries, and cancelling by name removes both.
  world.invokes.push_back({this, Handle(), methodName, Time::timeAsDouble() + std::max(0.0f, seconds),
                           static_cast<double>(repeatRate), ++world.invokeOrder});
}

void MonoBehaviour::CancelInvoke() {
  detail::World* world = detail::CurrentWorldOrNull();
  // The destructor also comes through here, possibly with no world left to hold entries.
  if (world == nullptr) return;
  auto& list = world->invokes;
  list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& i) { return i.host == this; }),
             list.end());
}

void MonoBehaviour::CancelInvoke(const std::string& methodName) {
  detail::World* world = detail::CurrentWorldOrNull();
  if (world == nullptr) return;
  auto& list = world->invokes;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const auto& i) { return i.host == this && i.method == methodName; }),
             list.end());
}

bool MonoBehaviour::IsInvoking(const std::string& methodName) const {
  detail::World* world = detail::CurrentWorldOrNull();
  if (world == nullptr) return false;
  return std::any_of(world->invokes.begin(), world->invokes.end(), [&](const auto& i) {
    // The handle check rejects an entry whose host has died, which comparing pointers alone could
    // not tell if the address were reused.
    return i.host == this && detail::ObjectTable::Alive(i.hostHandle) && i.method == methodName;
  });
}

const MessageTable& MonoBehaviour::StaticMessages() {
  // With no parent and no entries, this table ends the climb through base classes, so an
  // undeclared name yields null.
  static const MessageTable table(nullptr, {});
  return table;
}

}  // namespace engine
