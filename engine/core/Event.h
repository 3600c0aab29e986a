#pragma once
// Event<Args...>: subscribers are called in the order added. Removing an absent subscriber does nothing;
// a subscriber whose owner object died is skipped, never called. Raising works on a snapshot, so
// handlers may subscribe or unsubscribe while it runs. A handler that throws is logged and the
// remaining handlers still run.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/Debug.h"

namespace engine {

namespace detail {

// Identity of a bound member function, so `Remove(this, &C::Method)` finds what `Add` stored.
struct MethodKey {
  const void* object = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method{};
  bool set = false;
  bool operator==(const MethodKey& o) const { return set && o.set && object == o.object && method == o.method; }
  template <class C, class M>
  static MethodKey Of(const C* object, M memberFunction) {
    static_assert(sizeof(M) <= 2 * sizeof(void*));
    MethodKey key;
    key.object = object;
    std::memcpy(key.method.data(), &memberFunction, sizeof(M));
    key.set = true;
    return key;
  }
};

void LogHandlerException(std::exception_ptr error);

}  // namespace detail

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint64_t;

  // A handler with no owner: called until removed by its token.
  Token Add(Handler handler) { return Insert(std::move(handler), {}, {}, false); }
  // A handler that is skipped once `owner` has been destroyed.
  Token Add(const Object* owner, Handler handler) {
    return Insert(std::move(handler), owner ? owner->Handle() : detail::ObjectHandle{}, {}, owner != nullptr);
  }
  // A member function; removable with the same (object, method) pair.
  template <class C, class R, class... P>
  void Add(C* object, R (C::*method)(P...)) {
    Handler call = [object, method](Args... args) { (object->*method)(args...); };
    detail::ObjectHandle owner{};
    bool owned = false;
    if constexpr (std::is_base_of_v<Object, C>) {
      owner = static_cast<const Object*>(object)->Handle();
      owned = true;
    }
    Insert(std::move(call), owner, detail::MethodKey::Of(object, method), owned);
  }

  // Removes the most recently added matching subscription (as multicast delegates do).
  template <class C, class R, class... P>
  void Remove(C* object, R (C::*method)(P...)) {
    RemoveWhere([key = detail::MethodKey::Of(object, method)](const Entry& e) { return e.key == key; });
  }
  void Remove(Token token) {
    RemoveWhere([token](const Entry& e) { return e.token == token; });
  }
  void Clear() { entries_.reset(); }

  // Live subscriptions.
  int Count() const {
    int n = 0;
    if (entries_)
      for (const Entry& e : *entries_) n += e.Live() ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) const {
    std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
    if (!snapshot) return;
    for (const Entry& e : *snapshot) {
      if (!e.Live() || *e.removed) continue;
      try {
        e.handler(args...);
      } catch (...) {
        detail::LogHandlerException(std::current_exception());
      }
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    Handler handler;
    detail::ObjectHandle owner;
    detail::MethodKey key;
    Token token = 0;
    bool owned = false;
    // Shared with snapshots, so a handler removed during a raise is not called later in that raise.
    std::shared_ptr<bool> removed;
    bool Live() const { return !owned || detail::ObjectTable::Alive(owner); }
  };

  Token Insert(Handler handler, detail::ObjectHandle owner, detail::MethodKey key, bool owned) {
    auto next = std::make_shared<std::vector<Entry>>();
    if (entries_) {
      next->reserve(entries_->size() + 1);
      for (const Entry& e : *entries_)
        if (e.Live()) next->push_back(e);
    }
    Token token = ++lastToken_;
    next->push_back(Entry{std::move(handler), owner, key, token, owned, std::make_shared<bool>(false)});
    entries_ = std::move(next);
    return token;
  }

  template <class Pred>
  void RemoveWhere(Pred pred) {
    if (!entries_) return;
    for (auto it = entries_->rbegin(); it != entries_->rend(); ++it) {
      if (!pred(*it)) continue;
      *it->removed = true;
      auto next = std::make_shared<std::vector<Entry>>(*entries_);
      next->erase(next->begin() + (entries_->rend() - it - 1));
      entries_ = std::move(next);
      return;
    }
  }

  std::shared_ptr<const std::vector<Entry>> entries_;
  Token lastToken_ = 0;
};

}  // namespace engine
