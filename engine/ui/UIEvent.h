#pragma once
// UIEvent<Args...>: the event of a UI control (a click, a new value). Listeners added by code run in
// the order added and can be removed by token or by (object, method); RemoveAllListeners removes those
// only. Persistent listeners are the ones a scene wires by method name (through the target's message
// table); they run first and stay. A listener whose owner object died is skipped; one that throws is
// logged and the rest still run.
//
//   button->onClick.AddListener(this, &Menu::OnPlay);
//   slider->onValueChanged.AddListener(this, [this](float v) { volume = v; });
//   button->onClick.AddPersistentListener(panel, "Close");

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/Debug.h"

namespace engine {

namespace detail {
template <class T>
MessageArg ToMessageArg(const T& value) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    return MessageArg(value ? 1 : 0);
  } else if constexpr (std::is_integral_v<U>) {
    return MessageArg(static_cast<int>(value));
  } else if constexpr (std::is_floating_point_v<U>) {
    return MessageArg(static_cast<float>(value));
  } else if constexpr (std::is_convertible_v<U, std::string>) {
    return MessageArg(std::string(value));
  } else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Object, std::remove_pointer_t<U>>) {
    return MessageArg(static_cast<Object*>(value));
  } else {
    return MessageArg();
  }
}
void CallPersistent(MonoBehaviour* target, const std::string& method, const MessageArg& argument);
}  // namespace detail

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Token = typename Event<Args...>::Token;

  Token AddListener(Listener listener) { return runtime_.Add(std::move(listener)); }
  // Skipped once `owner` is destroyed.
  Token AddListener(const Object* owner, Listener listener) { return runtime_.Add(owner, std::move(listener)); }
  template <class C, class R, class... P>
  void AddListener(C* object, R (C::*method)(P...)) {
    runtime_.Add(object, method);
  }
  void RemoveListener(Token token) { runtime_.Remove(token); }
  template <class C, class R, class... P>
  void RemoveListener(C* object, R (C::*method)(P...)) {
    runtime_.Remove(object, method);
  }
  void RemoveAllListeners() { runtime_.Clear(); }
  int GetListenerCount() const { return runtime_.Count(); }

  // A scene-wired call of `methodName` on `target`. Without a fixed argument the event's first
  // argument is passed (when the method takes one).
  void AddPersistentListener(MonoBehaviour* target, std::string methodName, MessageArg argument = {}) {
    persistent_.push_back({Ref<MonoBehaviour>(target), std::move(methodName), std::move(argument)});
  }
  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }

  void Invoke(Args... args) const {
    if (!persistent_.empty()) {
      MessageArg dynamic;
      if constexpr (sizeof...(Args) > 0) dynamic = FirstArg(args...);
      const auto calls = persistent_;
      for (const Persistent& p : calls) {
        if (!p.target) continue;
        const bool fixed = !std::holds_alternative<std::monostate>(p.argument);
        detail::CallPersistent(p.target.get(), p.method, fixed ? p.argument : dynamic);
      }
    }
    runtime_.Invoke(args...);
  }

 private:
  struct Persistent {
    Ref<MonoBehaviour> target;
    std::string method;
    MessageArg argument;
  };
  template <class F, class... Rest>
  static MessageArg FirstArg(const F& first, const Rest&...) {
    return detail::ToMessageArg(first);
  }

  Event<Args...> runtime_;
  std::vector<Persistent> persistent_;
};

}  // namespace engine
