#pragma once
// MonoBehaviour: the base of script components: life-cycle messages (from Component), coroutines,
// delayed calls by name and the message table.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/runtime/Coroutine.h"

namespace engine {

namespace detail {
class Scheduler;
}

class MonoBehaviour : public Behaviour {
 public:
  ~MonoBehaviour() override;

  // Runs `routine` up to its first wait. Returns an empty handle (and logs an error) when this
  // object is inactive.
  Coroutine StartCoroutine(Task routine);
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();
  int runningCoroutineCount() const noexcept { return static_cast<int>(coroutines_.size()); }

  // Calls the declared method `methodName` after `seconds` of game time (and then every
  // `repeatRate` seconds for InvokeRepeating).
  void Invoke(const std::string& methodName, float seconds);
  void InvokeRepeating(const std::string& methodName, float seconds, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(const std::string& methodName);
  bool IsInvoking(const std::string& methodName) const;

  static const MessageTable& StaticMessages();
  virtual const MessageTable& GetMessages() const { return StaticMessages(); }

 private:
  friend class detail::Scheduler;
  friend class detail::Lifecycle;
  MonoBehaviour* AsMonoBehaviour() noexcept override { return this; }
  std::vector<detail::CoroutineChain*> coroutines_;
};

}  // namespace engine
