#pragma once
// Frame-driven coroutines.
//
//   Task Blink(float seconds) {
//     co_await WaitForSeconds(seconds);
//     co_await Fade();            // a nested routine: runs now, the caller resumes when it ends
//   }
//   Coroutine handle = StartCoroutine(Blink(0.5f));
//
// A routine started with StartCoroutine runs synchronously up to its first wait and belongs to its
// host component: it stops when the host is destroyed or its game object is deactivated, and on
// StopCoroutine / StopAllCoroutines. Stopping destroys the coroutine frames innermost first, so RAII
// releases what they held. An exception propagates to the awaiting routine; uncaught at the root it
// ends the chain and is logged once.
//
// Resumption is pulled: the scheduler resumes the innermost routine of a chain in a loop, and a
// finished routine never resumes its parent from its own final suspend. Deep chains of synchronous
// awaits therefore use no machine stack, whatever the optimisation level.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/Time.h"

namespace engine {

class Component;

namespace detail {
struct CoroutineChain;
}

class Task {
 public:
  struct promise_type {
    detail::CoroutineChain* chain = nullptr;
    std::exception_ptr error;       // escaped from this routine
    std::exception_ptr childError;  // escaped from the nested routine it awaited

    Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() noexcept = default;
  explicit Task(Handle handle) noexcept : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool valid() const noexcept { return static_cast<bool>(handle_); }
  Handle Release() noexcept { return std::exchange(handle_, {}); }

  // Awaiting a task runs it as a nested routine of the awaiting chain.
  struct Awaiter {
    Handle child;
    Handle parent{};
    bool await_ready() const noexcept { return !child; }
    void await_suspend(Handle awaiting) noexcept;
    void await_resume();
  };
  Awaiter operator co_await() && noexcept { return Awaiter{Release()}; }

 private:
  void Reset() noexcept {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// A started routine, as StartCoroutine returns it. Empty when the routine could not start; it stays
// valid to hold after the routine ends. Awaiting it waits until that routine has ended.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::weak_ptr<detail::CoroutineChain> chain) : chain_(std::move(chain)) {}
  // Whether the routine is still running.
  bool running() const;
  explicit operator bool() const { return !chain_.expired(); }
  bool operator==(const Coroutine& other) const {
    return !chain_.owner_before(other.chain_) && !other.chain_.owner_before(chain_);
  }
  const std::weak_ptr<detail::CoroutineChain>& chain() const { return chain_; }

  struct Awaiter {
    std::weak_ptr<detail::CoroutineChain> other;
    bool await_ready() const noexcept;
    void await_suspend(Task::Handle awaiting) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const noexcept { return Awaiter{chain_}; }

 private:
  std::weak_ptr<detail::CoroutineChain> chain_;
};

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, Seconds, RealtimeSeconds, Predicate, Routine };

struct CoroutineChain {
  // What every resume reads, together at the front of the chain.
  Task::Handle innermost;  // stack.back(), without a trip to the stack's own buffer
  int waitFrame = 0;       // the frame in which it suspended; it resumes in a later one (but end-of-frame)
  WaitKind wait = WaitKind::None;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
  bool waitWhile = false;  // the predicate keeps the routine waiting while it is true

  std::vector<Task::Handle> stack;  // owned frames, root first
  Component* host = nullptr;
  ObjectHandle hostHandle{};
  double waitUntil = 0;
  std::function<bool()> predicate;
  std::weak_ptr<CoroutineChain> other;
  int32_t schedulerSlot = -1;
  int32_t hostSlot = -1;  // its place in the host's list of routines

  ~CoroutineChain();
  void DestroyFrames() noexcept;
};

void SetWait(Task::Handle awaiting, WaitKind kind, double until = 0);

// The commonest wait, inline: it touches only the front of the chain.
inline void WaitNextFrame(Task::Handle awaiting) noexcept {
  CoroutineChain* chain = awaiting.promise().chain;
  chain->wait = WaitKind::NextFrame;
  chain->waitFrame = Time::frameCount();
}

}  // namespace detail

// Resumes in the next frame, after Update.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept { detail::WaitNextFrame(h); }
  void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after LateUpdate and the label rebuilds.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept { detail::SetWait(h, detail::WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};

// Resumes once `seconds` of game time (scaled by Time.timeScale) have passed.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes once the predicate is true (checked now, then once a frame after Update).
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Task::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Resumes once the predicate is false.
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate(); }
  void await_suspend(Task::Handle h) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
