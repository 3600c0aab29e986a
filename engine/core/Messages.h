#pragma once
// Messages by name: animation events, Invoke, SendMessage and scene-wired methods reach a component
// through a per-class table that the class declares once with ENGINE_MESSAGES.
//
//   class Door : public MonoBehaviour {
//     void Open();
//     void Knock(int times);
//     ENGINE_MESSAGES(Door, MonoBehaviour, ENGINE_MESSAGE(Open), ENGINE_MESSAGE(Knock))
//   };
//
// A method takes no argument or one of the argument kinds below; an argument of another kind is
// converted where the engine would (int <-> float) and otherwise the default value is passed.

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Object;
class GameObject;
class MonoBehaviour;

using MessageArg = std::variant<std::monostate, int, float, std::string, Object*>;

struct MessageEntry {
  std::string_view name;
  void (*call)(MonoBehaviour& target, const MessageArg& argument) = nullptr;

  template <auto Method>
  static MessageEntry Of(std::string_view name);
};

class MessageTable {
 public:
  MessageTable(const MessageTable* parent, std::initializer_list<MessageEntry> entries)
      : parent_(parent), entries_(entries) {}
  const MessageEntry* Find(std::string_view name) const {
    for (const MessageEntry& e : entries_)
      if (e.name == name) return &e;
    return parent_ ? parent_->Find(name) : nullptr;
  }

 private:
  const MessageTable* parent_;
  std::vector<MessageEntry> entries_;
};

namespace detail {

template <class T>
T ConvertMessageArg(const MessageArg& argument) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, int>) {
    if (auto* i = std::get_if<int>(&argument)) return *i;
    if (auto* f = std::get_if<float>(&argument)) return static_cast<int>(*f);
    return 0;
  } else if constexpr (std::is_same_v<U, float>) {
    if (auto* f = std::get_if<float>(&argument)) return *f;
    if (auto* i = std::get_if<int>(&argument)) return static_cast<float>(*i);
    return 0.0f;
  } else if constexpr (std::is_same_v<U, std::string>) {
    if (auto* s = std::get_if<std::string>(&argument)) return *s;
    return std::string();
  } else if constexpr (std::is_pointer_v<U>) {
    if (auto* o = std::get_if<Object*>(&argument)) return dynamic_cast<U>(*o);
    return nullptr;
  } else {
    static_assert(std::is_same_v<U, void>, "unsupported message argument type");
  }
}

template <class C, class R>
void CallMessage(C& target, R (C::*method)(), const MessageArg&) {
  (target.*method)();
}
template <class C, class R, class P>
void CallMessage(C& target, R (C::*method)(P), const MessageArg& argument) {
  (target.*method)(ConvertMessageArg<P>(argument));
}

template <class M>
struct MethodClass;
template <class C, class R, class... P>
struct MethodClass<R (C::*)(P...)> {
  using type = C;
};

// Calls `methodName` on every MonoBehaviour of `target` that declares it.
bool SendMessageTo(GameObject* target, const std::string& methodName, const MessageArg& argument,
                   bool requireReceiver);

}  // namespace detail

template <auto Method>
MessageEntry MessageEntry::Of(std::string_view name) {
  using C = typename detail::MethodClass<decltype(Method)>::type;
  return MessageEntry{name, [](MonoBehaviour& target, const MessageArg& argument) {
                        detail::CallMessage(static_cast<C&>(target), Method, argument);
                      }};
}

}  // namespace engine

#define ENGINE_MESSAGES(Class, Base, ...)                                              \
 public:                                                                               \
  static const ::engine::MessageTable& StaticMessages() {                              \
    using Self = Class;                                                                \
    static const ::engine::MessageTable table(&Base::StaticMessages(), {__VA_ARGS__}); \
    return table;                                                                      \
  }                                                                                    \
  const ::engine::MessageTable& GetMessages() const override { return StaticMessages(); }

#define ENGINE_MESSAGE(Method) ::engine::MessageEntry::Of<&Self::Method>(#Method)
