/*
 * Drives coroutine chains, each a stack of nested frames owned by the current world's chain list.
 * Start runs a chain at once to its first wait; awaiters record on the chain what it waits for,
 * and ResumeWaiting or ResumeEndOfFrame drives it again when that is met. All endings go through
 * Finish, which empties the chain's slot in the list but leaves the slot in place, so indices hold
 * during a walk until ResumeWaiting closes the gaps. RunInvokes handles delayed method calls,
 * separately from the chains.
 */
#include "engine/runtime/Coroutine.h"

#include <algorithm>

#include "engine/core/MonoBehaviour.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {
namespace detail {

// Unlinks the chain from world and host, then destroys its frames. `finished` is set first, so a
// frame destructor that stops the same routine returns at once. `keep` holds the world's reference
// until the function returns; the chain may be freed then, so callers must not touch it
// afterwards.
void Scheduler::Finish(CoroutineChain* chain) {
  if (chain->finished) return;
  chain->finished = true;
  World* world = CurrentWorldOrNull();
  std::shared_ptr<CoroutineChain> keep;
  if (world != nullptr && chain->schedulerSlot >= 0) {
    keep = std::move(world->chains[static_cast<std::size_t>(chain->schedulerSlot)]);
    chain->schedulerSlot = -1;
    ++world->chainHoles;
  }
  // The handle is checked before the host pointer is used, as the host may already be destroyed.
  if (chain->host != nullptr && ObjectTable::Alive(chain->hostHandle)) {
    if (auto* mb = dynamic_cast<MonoBehaviour*>(chain->host); mb != nullptr && chain->hostSlot >= 0) {
      // Swap with the last, so a host that ends many routines pays one step for each.
      auto& list = mb->coroutines_;
      const auto slot = static_cast<std::size_t>(chain->hostSlot);
      if (slot < list.size() && list[slot] == chain) {
        // With routines A, B, C, ending A moves C to slot 0 and shortens the list to C, B; C's
        // hostSlot must follow.
        list[slot] = list.back();
        list[slot]->hostSlot = chain->hostSlot;
        list.pop_back();
      }
      chain->hostSlot = -1;
    }
  }
  chain->DestroyFrames();
}

namespace {

// Resumes the innermost frame until the chain waits, ends or is stopped. A nested await or a
// finished child only changes `innermost`, and the loop goes round again. The chain may be freed
// by the time this returns.
void Drive(CoroutineChain* chain) {
  chain->running = true;
  for (;;) {
    Task::Handle top = chain->innermost;
    // Cleared so that None after the resume shows that no awaiter of the engine recorded a wait.
    chain->wait = WaitKind::None;
    top.resume();
    if (chain->stopRequested) break;
    if (top.done()) {
      // The exception is taken out before top.destroy(), because the promise lives inside the
      // frame.
      std::exception_ptr error = std::exchange(top.promise().error, nullptr);
      chain->stack.pop_back();
      chain->innermost = chain->stack.empty() ? Task::Handle{} : chain->stack.back();
      top.destroy();
      if (chain->stack.empty()) {
        if (error) {
          const Object* context = ObjectTable::Alive(chain->hostHandle) ? chain->host : nullptr;
          Debug::LogException(error, context);
        }
        break;
      }
      // Handed to the caller's promise; Task::Awaiter::await_resume rethrows it there when the
      // loop resumes the caller.
      chain->innermost.promise().childError = error;
      continue;
    }
    if (chain->innermost != top) continue;  // it awaited a nested routine: run that now
    if (chain->wait == WaitKind::None) {
      // Suspended by an awaitable of another kind: treat it as a wait for the next frame.
      chain->wait = WaitKind::NextFrame;
      chain->waitFrame = Time::frameCount();
    }
    break;
  }
  chain->running = false;
  if (chain->stopRequested || !chain->innermost) Scheduler::Finish(chain);
}

// Frame times are sums of float steps: a wait that ends exactly on a frame must not slip a frame.
constexpr double kTimeTolerance = 1e-6;

// A chain that suspended in this frame is not ready, so even a wait of zero seconds lasts until a
// later frame.
bool Ready(CoroutineChain* chain, int frame, double now, double realNow) {
  if (chain->waitFrame >= frame) return false;
  switch (chain->wait) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      // With waitUntil 1.0, a clock at 0.9999995 already counts as there.
      return now + kTimeTolerance >= chain->waitUntil;
    case WaitKind::RealtimeSeconds:
      return realNow + kTimeTolerance >= chain->waitUntil;
    case WaitKind::Predicate: {
      bool value = chain->predicate();
      return chain->waitWhile ? !value : value;
    }
    case WaitKind::Routine: {
      auto other = chain->other.lock();
      return !other || other->finished;
    }
    // These chains are left to ResumeEndOfFrame.
    case WaitKind::EndOfFrame:
    case WaitKind::None:
      return false;
  }
  return false;
}

}  // namespace

CoroutineChain::~CoroutineChain() { DestroyFrames(); }

void CoroutineChain::DestroyFrames() noexcept {
  // Innermost first: each frame's locals may still use what its caller holds.
  innermost = {};
  while (!stack.empty()) {
    // Popped before it is destroyed, so the stack never lists a dead frame while destructors run.
    Task::Handle h = stack.back();
    stack.pop_back();
    h.destroy();
  }
}

void SetWait(Task::Handle awaiting, WaitKind kind, double until) {
  CoroutineChain* chain = awaiting.promise().chain;
  chain->wait = kind;
  chain->waitUntil = until;
  chain->waitFrame = Time::frameCount();
  // ResumeEndOfFrame goes through this list instead of searching all chains.
  if (kind == WaitKind::EndOfFrame) {
    World& world = CurrentWorld();
    world.endOfFrame.push_back(world.chains[static_cast<std::size_t>(chain->schedulerSlot)]);
  }
}

// Hands the frame from the Task to a new chain and runs it to its first wait. The chain must be in
// the world's list before Drive, since an end-of-frame wait looks it up by schedulerSlot. A
// routine that ends without waiting is released inside Drive, and the returned handle is then
// expired.
Coroutine Scheduler::Start(Component* host, Task routine) {
  if (!routine.valid()) return {};
  World& world = CurrentWorld();
  auto chain = std::make_shared<CoroutineChain>();
  chain->host = host;
  if (host != nullptr) chain->hostHandle = host->Handle();
  Task::Handle root = routine.Release();
  root.promise().chain = chain.get();
  chain->stack.push_back(root);
  chain->innermost = root;
  chain->schedulerSlot = static_cast<int32_t>(world.chains.size());
  world.chains.push_back(chain);
  if (auto* mb = dynamic_cast<MonoBehaviour*>(host)) {
    chain->hostSlot = static_cast<int32_t>(mb->coroutines_.size());
    mb->coroutines_.push_back(chain.get());
  }
  Coroutine handle{std::weak_ptr<CoroutineChain>(chain)};
  CoroutineChain* raw = chain.get();
  chain.reset();  // the world holds it now; Finish may release it
  Drive(raw);
  return handle;
}

void Scheduler::Stop(CoroutineChain* chain) {
  if (chain == nullptr || chain->finished) return;
  if (chain->running) {
    // A running frame cannot be destroyed; Drive sees the flag once resume() returns and calls
    // Finish itself.
    chain->stopRequested = true;  // it ends when it next suspends
    return;
  }
  Finish(chain);
}

void Scheduler::ResumeWaiting() {
  World& world = CurrentWorld();
  const int frame = Time::frameCount();
  const double now = Time::timeAsDouble();
  const double realNow = Time::realtimeAsDouble();
  // The count is fixed up front: routines started during the walk are appended behind it and have
  // already run to their first wait.
  const std::size_t count = world.chains.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The walk is bound by memory: ask for the chains and frames a few steps ahead.
    if (i + 8 < count) __builtin_prefetch(world.chains[i + 8].get());
    if (i + 4 < count)
      if (const CoroutineChain* ahead = world.chains[i + 4].get(); ahead != nullptr && ahead->innermost)
        __builtin_prefetch(ahead->innermost.address());
    CoroutineChain* chain = world.chains[i].get();
    if (chain == nullptr || chain->running || chain->waitFrame >= frame) continue;
    // The common wait needs no call and no handler.
    if (chain->wait == WaitKind::NextFrame) {
      Drive(chain);
      continue;
    }
    bool ready = false;
    // A predicate is game code and may throw; that ends its own chain and the walk goes on.
    try {
      ready = Ready(chain, frame, now, realNow);
    } catch (...) {
      Debug::LogException(std::current_exception(), ObjectTable::Alive(chain->hostHandle) ? chain->host : nullptr);
      Finish(chain);
      continue;
    }
    if (ready) Drive(chain);
  }
  // Close the gaps left by finished routines once they are a quarter of the list, so a frame in
  // which nothing ended walks nothing twice.
  if (world.chainHoles * 4 <= world.chains.size()) return;
  // With 8 slots, 2 holes return above, while 3 are closed here. The order of the remaining chains
  // is kept, and each schedulerSlot is renumbered to match.
  std::size_t out = 0;
  for (std::size_t i = 0; i < world.chains.size(); ++i) {
    if (!world.chains[i]) continue;
    if (out != i) world.chains[out] = std::move(world.chains[i]);
    world.chains[out]->schedulerSlot = static_cast<int32_t>(out);
    ++out;
  }
  world.chains.resize(out);
  world.chainHoles = 0;
}

void Scheduler::ResumeEndOfFrame() {
  World& world = CurrentWorld();
  std::vector<std::weak_ptr<CoroutineChain>> waiting;
  // Swapped out first, so a routine that waits for the end of frame again lands in the fresh list
  // and resumes in the next pass, not in this one.
  waiting.swap(world.endOfFrame);
  for (const auto& weak : waiting) {
    auto chain = weak.lock();
    if (!chain || chain->finished || chain->running || chain->wait != WaitKind::EndOfFrame) continue;
    CoroutineChain* raw = chain.get();
    chain.reset();
    Drive(raw);
  }
}

// Moves the due calls out of the world's list before running any, so the called methods can
// schedule more without disturbing the walk. Equal times run in the order they were scheduled.
void Scheduler::RunInvokes() {
  World& world = CurrentWorld();
  const double now = Time::timeAsDouble();
  std::vector<PendingInvoke> due;
  for (auto it = world.invokes.begin(); it != world.invokes.end();) {
    if (it->atTime <= now + kTimeTolerance) {
      due.push_back(std::move(*it));
      it = world.invokes.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const PendingInvoke& a, const PendingInvoke& b) {
    return a.atTime != b.atTime ? a.atTime < b.atTime : a.order < b.order;
  });
  for (PendingInvoke& call : due) {
    // Checked for each call, because an earlier one may have destroyed this host.
    if (!ObjectTable::Alive(call.hostHandle)) continue;
    MonoBehaviour* host = call.host;
    if (call.repeatRate > 0) {
      PendingInvoke again = call;
      // Counted from the planned time, not from now, so delays do not add up: due at 1.0 with a
      // rate of 0.5 and run at 1.02, it is next due at 1.5. It is queued before the call, so an
      // exception does not end the repetition.
      again.atTime += call.repeatRate;
      again.order = ++world.invokeOrder;
      world.invokes.push_back(std::move(again));
    }
    const MessageEntry* entry = host->GetMessages().Find(call.method);
    if (entry == nullptr) continue;  // refused with a warning when it was scheduled
    try {
      entry->call(*host, MessageArg{});
    } catch (...) {
      Debug::LogException(std::current_exception(), host);
    }
  }
}

void Scheduler::StopAll() {
  World& world = CurrentWorld();
  // Stopping runs destructors that may start or stop other routines: repeat until none is left.
  while (!world.chains.empty()) {
    // Works from a copy, as destructors run by Finish may append to world.chains.
    std::vector<CoroutineChain*> live;
    for (const auto& c : world.chains)
      if (c) live.push_back(c.get());
    if (live.empty()) break;
    for (CoroutineChain* c : live) {
      c->running = false;
      Finish(c);
    }
    world.chains.erase(std::remove(world.chains.begin(), world.chains.end(), nullptr), world.chains.end());
  }
  world.chains.clear();
  world.chainHoles = 0;
  world.endOfFrame.clear();
}

}  // namespace detail

// Only records the child as innermost; control then returns to Drive, which resumes it.
void Task::Awaiter::await_suspend(Handle awaiting) noexcept {
  parent = awaiting;
  detail::CoroutineChain* chain = awaiting.promise().chain;
  child.promise().chain = chain;
  chain->stack.push_back(child);  // the chain owns the frame from here on
  chain->innermost = child;
}

void Task::Awaiter::await_resume() {
  // `parent` is null when the task was empty and nothing was suspended. The exchange clears the
  // error, so a caller that catches it can await again.
  if (parent && parent.promise().childError)
    std::rethrow_exception(std::exchange(parent.promise().childError, nullptr));
}

bool Coroutine::running() const {
  auto chain = chain_.lock();
  return chain && !chain->finished;
}

bool Coroutine::Awaiter::await_ready() const noexcept {
  auto chain = other.lock();
  return !chain || chain->finished;
}

void Coroutine::Awaiter::await_suspend(Task::Handle awaiting) noexcept {
  detail::SetWait(awaiting, detail::WaitKind::Routine);
  // A weak reference: waiting does not keep the other routine alive, and Ready counts an expired
  // one as ended.
  awaiting.promise().chain->other = other;
}

void WaitForSeconds::await_suspend(Task::Handle h) const noexcept {
  // The deadline is fixed at suspension: 0.5 s awaited at game time 10 ends at 10.5.
  detail::SetWait(h, detail::WaitKind::Seconds, Time::timeAsDouble() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Task::Handle h) const noexcept {
  detail::SetWait(h, detail::WaitKind::RealtimeSeconds, Time::realtimeAsDouble() + seconds);
}

void WaitUntil::await_suspend(Task::Handle h) noexcept {
  detail::SetWait(h, detail::WaitKind::Predicate);
  h.promise().chain->predicate = std::move(predicate);
  // Written for every wait, because the chain still holds the flag of an earlier WaitWhile.
  h.promise().chain->waitWhile = false;
}

void WaitWhile::await_suspend(Task::Handle h) noexcept {
  detail::SetWait(h, detail::WaitKind::Predicate);
  h.promise().chain->predicate = std::move(predicate);
  h.promise().chain->waitWhile = true;
}

}  // namespace engine
