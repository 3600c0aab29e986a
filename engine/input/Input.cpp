/*
 * Turns injected input into a per-frame snapshot that the Input queries read. InputDriver calls
 * queue changes in the current world's InputState, and the first BeginInputFrame of a frame rolls
 * them into the visible state, so readers see one unchanging picture until the next roll. Key
 * presses and releases apply in the order they were queued, while pointer, touch and axis changes
 * keep the last value set. Queries without a world read an empty state, whereas injecting without
 * one throws.
 */
#include "engine/input/Input.h"

#include <bitset>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/input/InputDriver.h"
#include "engine/input/Utf8.h"
#include "engine/physics/MouseEvents.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {

// Size of the key bitsets. Keys and mouse buttons share them, with a button stored at Mouse0 plus
// its number.
constexpr std::size_t kKeySlots = 512;

int MouseKey(int button) { return static_cast<int>(KeyCode::Mouse0) + button; }
// Must pass before a code indexes a bitset, whose operator[] does no range check. Code 0 is
// refused as well.
bool ValidKey(int code) { return code > 0 && code < static_cast<int>(kKeySlots); }

// One queued change: `key` matters for Press and Release, `character` for Character, and
// ReleaseAll uses neither.
struct Injected {
  enum class Kind { Press, Release, Character, ReleaseAll };
  Kind kind;
  int key = 0;
  char32_t character = 0;
};

struct InputState : detail::WorldModule {
  // Starts at -1 so that frame 0 still counts as new.
  int frame = -1;
  // `held` lasts from press to release; `down` and `up` live for one frame.
  std::bitset<kKeySlots> held, down, up;
  Vector2 mouse, mouseDelta, scroll;
  std::string typed;
  std::vector<detail::InputEvent> events;
  // Values set by the driver. std::less<> lets a string_view be looked up without building a
  // string.
  std::map<std::string, float, std::less<>> axes;
  std::vector<Touch> touches;
  std::set<std::string, std::less<>> warnedAxes;

  // Injected since the last Input phase, and what waits one frame more (the release of a tap).
  std::vector<Injected> pending, deferred;
  Vector2 pendingMouse, pendingScroll;
  std::map<int, Touch> pendingTouches;
  std::map<std::string, std::optional<float>> pendingAxes;  // empty value: cleared
  bool feedsMouseMessages = false;
};

InputState* StateOrNull() {
  detail::World* world = detail::CurrentWorldOrNull();
  return world ? &world->Module<InputState>() : nullptr;
}

InputState& StateForInjection() {
  InputState* s = StateOrNull();
  if (s == nullptr) throw std::logic_error("input injected with no player running");
  return *s;
}

const InputState& Read() {
  // Shared by all readers without a world: no keys, no touches, no text.
  static const InputState empty;
  InputState* s = StateOrNull();
  return s ? *s : empty;
}

void Roll(InputState& s) {
  s.down.reset();
  s.up.reset();
  s.events.clear();
  s.typed.clear();
  s.scroll = s.pendingScroll;
  s.pendingScroll = Vector2::zero();
  // pendingMouse is kept, not cleared, so a pointer that stays put gives a delta of zero. From
  // (10, 5) to (15, 5) the delta is (5, 0), then (0, 0) on the next frame. Must run before `mouse`
  // is overwritten.
  s.mouseDelta = s.pendingMouse - s.mouse;
  s.mouse = s.pendingMouse;

  for (const Injected& e : s.pending) {
    switch (e.kind) {
      case Injected::Kind::Press:
        // Pressing a held key again is ignored, so it gives no second `down` or event. A press and
        // a release in the same batch set both `down` and `up` but leave the key not held.
        if (!s.held[static_cast<std::size_t>(e.key)]) {
          s.held.set(static_cast<std::size_t>(e.key));
          s.down.set(static_cast<std::size_t>(e.key));
          s.events.push_back({detail::InputEvent::Kind::KeyDown, static_cast<KeyCode>(e.key), 0});
        }
        break;
      case Injected::Kind::Release:
        if (s.held[static_cast<std::size_t>(e.key)]) {
          s.held.reset(static_cast<std::size_t>(e.key));
          s.up.set(static_cast<std::size_t>(e.key));
          s.events.push_back({detail::InputEvent::Kind::KeyUp, static_cast<KeyCode>(e.key), 0});
        }
        break;
      case Injected::Kind::Character:
        detail::AppendUtf8(s.typed, e.character);
        s.events.push_back({detail::InputEvent::Kind::Character, KeyCode::None, e.character});
        break;
      case Injected::Kind::ReleaseAll:
        // Works on what is held at this point in the queue, mouse buttons included, so presses
        // queued earlier are undone and later ones survive.
        for (std::size_t k = 0; k < kKeySlots; ++k) {
          if (!s.held[k]) continue;
          s.held.reset(k);
          s.up.set(k);
          s.events.push_back({detail::InputEvent::Kind::KeyUp, static_cast<KeyCode>(k), 0});
        }
        break;
    }
  }
  // Done after the loop, so deferred entries wait for the next roll and come ahead of whatever is
  // injected until then. The clear() is needed because a moved-from vector has no guaranteed
  // content.
  s.pending = std::move(s.deferred);
  s.deferred.clear();

  std::vector<Touch> touches;
  for (const Touch& old : s.touches) {
    // An ended or cancelled touch was visible for one frame and is dropped now.
    if (old.phase == TouchPhase::Ended || old.phase == TouchPhase::Canceled) continue;
    if (s.pendingTouches.count(old.fingerId) != 0) continue;
    Touch t = old;
    // A finger without news stays down as Stationary, so a driver need not repeat it each frame.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero();
    touches.push_back(t);
  }
  for (auto& [finger, t] : s.pendingTouches) {
    Touch next = t;
    // The delta is measured against last frame's list, which is why s.touches is replaced only
    // afterwards. A finger going from x 100 to 120 reports 20.
    for (const Touch& old : s.touches)
      if (old.fingerId == finger) next.deltaPosition = t.position - old.position;
    // Updated touches go behind the carried-over ones, so an index may change between frames:
    // fingers [1, 2] become [2, 1] when just 1 is updated. fingerId is what identifies a finger.
    touches.push_back(next);
  }
  s.pendingTouches.clear();
  s.touches = std::move(touches);

  for (auto& [name, value] : s.pendingAxes) {
    if (value) {
      s.axes[name] = *value;
    } else {
      // Clearing removes the override, so the built-in axes of that name answer again.
      s.axes.erase(name);
    }
  }
  s.pendingAxes.clear();
}

// Once a driver moves the pointer, the colliders' mouse messages follow this pointer too.
void FeedMouseMessages() {
  InputState& s = StateForInjection();
  if (s.feedsMouseMessages) return;
  s.feedsMouseMessages = true;
  MouseEvents::SetPointerSource([] {
    // The mouse messages may ask before the Input phase hook has run; rolling here gives both the
    // same frame's input, and the second call does nothing.
    detail::BeginInputFrame();
    return MouseEvents::Pointer{Input::mousePosition(), Input::GetMouseButton(0)};
  });
}

// With `nextFrame` the entry skips one roll, which is how taps and clicks stay held for a frame.
void Inject(Injected e, bool nextFrame = false) {
  InputState& s = StateForInjection();
  (nextFrame ? s.deferred : s.pending).push_back(e);
}

// Two keys for one side count once and opposite sides cancel: A with LeftArrow gives -1, A with D
// gives 0.
float KeyAxis(const InputState& s, KeyCode negative, KeyCode negativeAlt, KeyCode positive, KeyCode positiveAlt) {
  auto held = [&](KeyCode k) { return s.held[static_cast<std::size_t>(k)]; };
  float v = 0.0f;
  if (held(negative) || held(negativeAlt)) v -= 1.0f;
  if (held(positive) || held(positiveAlt)) v += 1.0f;
  return v;
}

// Every player makes its injected input current at the start of its Input phase.
const bool kRegistered = [] {
  // Runs during static initialisation; the bool exists just to trigger it.
  Player::AddInitHook([](Player& player, const PlayerOptions&) {
    player.AddFrameHook(FramePhase::Input, [] { detail::BeginInputFrame(); });
  });
  return true;
}();

}  // namespace

namespace detail {

void BeginInputFrame() {
  InputState* s = StateOrNull();
  // At most one roll per frame. A second one would wipe `down`, `up` and the typed text before
  // everyone had read them.
  if (s == nullptr || s->frame == Time::frameCount()) return;
  s->frame = Time::frameCount();
  Roll(*s);
}

// The reference points into the live state and its contents change at the next roll, so copy what
// must last longer.
const std::vector<InputEvent>& FrameInputEvents() { return Read().events; }

}  // namespace detail

Vector3 Input::mousePosition() { return Vector3(Read().mouse); }
Vector2 Input::mouseScrollDelta() { return Read().scroll; }

bool Input::GetMouseButton(int button) {
  // The range test comes first, as other numbers would land on unrelated key slots.
  return button >= 0 && button < 3 && Read().held[static_cast<std::size_t>(MouseKey(button))];
}
bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button < 3 && Read().down[static_cast<std::size_t>(MouseKey(button))];
}
bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && button < 3 && Read().up[static_cast<std::size_t>(MouseKey(button))];
}

bool Input::GetKey(KeyCode key) {
  return ValidKey(static_cast<int>(key)) && Read().held[static_cast<std::size_t>(key)];
}
bool Input::GetKeyDown(KeyCode key) {
  return ValidKey(static_cast<int>(key)) && Read().down[static_cast<std::size_t>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
  return ValidKey(static_cast<int>(key)) && Read().up[static_cast<std::size_t>(key)];
}
// Mouse buttons count too, since they sit in the same bitset.
bool Input::anyKey() { return Read().held.any(); }
bool Input::anyKeyDown() { return Read().down.any(); }

float Input::GetAxisRaw(std::string_view axisName) {
  const InputState& s = Read();
  // A value set by the driver wins even over the built-in names below.
  if (auto it = s.axes.find(axisName); it != s.axes.end()) return it->second;
  if (axisName == "Horizontal") return KeyAxis(s, KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
  if (axisName == "Vertical") return KeyAxis(s, KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
  if (axisName == "Mouse X") return s.mouseDelta.x;
  if (axisName == "Mouse Y") return s.mouseDelta.y;
  if (axisName == "Mouse ScrollWheel") return s.scroll.y;
  // insert() reports true just the first time, so an unknown name is logged once per world and not
  // on each poll. Without a world the result is a silent 0.
  if (InputState* live = StateOrNull(); live != nullptr && live->warnedAxes.insert(std::string(axisName)).second)
    Debug::LogError("Input axis '" + std::string(axisName) + "' is not set up.");
  return 0.0f;
}

// No smoothing: the same value as the raw axis.
float Input::GetAxis(std::string_view axisName) { return GetAxisRaw(axisName); }

int Input::touchCount() { return static_cast<int>(Read().touches.size()); }

Touch Input::GetTouch(int index) {
  const InputState& s = Read();
  if (index < 0 || index >= static_cast<int>(s.touches.size())) {
    Debug::LogError("Input.GetTouch: index " + std::to_string(index) + " out of range.");
    return Touch{};
  }
  return s.touches[static_cast<std::size_t>(index)];
}

// UTF-8 text of this frame's characters alone; the next roll empties it.
std::string Input::inputString() { return Read().typed; }

void InputDriver::SetMousePosition(Vector2 position) {
  FeedMouseMessages();
  StateForInjection().pendingMouse = position;
}

void InputDriver::PressMouseButton(int button) {
  // Bad button numbers are dropped quietly, before the check for a running player.
  if (button < 0 || button > 2) return;
  FeedMouseMessages();
  Inject({Injected::Kind::Press, MouseKey(button)});
}
void InputDriver::ReleaseMouseButton(int button) {
  if (button < 0 || button > 2) return;
  Inject({Injected::Kind::Release, MouseKey(button)});
}
void InputDriver::Click(int button) {
  if (button < 0 || button > 2) return;
  FeedMouseMessages();
  Inject({Injected::Kind::Press, MouseKey(button)});
  // Released one roll later. A click queued before frame 5 reads down and held in frame 5, then up
  // in frame 6; in a single batch GetMouseButton would not see it held.
  Inject({Injected::Kind::Release, MouseKey(button)}, true);
}

void InputDriver::PressKey(KeyCode key) {
  if (ValidKey(static_cast<int>(key))) Inject({Injected::Kind::Press, static_cast<int>(key)});
}
void InputDriver::ReleaseKey(KeyCode key) {
  if (ValidKey(static_cast<int>(key))) Inject({Injected::Kind::Release, static_cast<int>(key)});
}
void InputDriver::TapKey(KeyCode key) {
  if (!ValidKey(static_cast<int>(key))) return;
  Inject({Injected::Kind::Press, static_cast<int>(key)});
  Inject({Injected::Kind::Release, static_cast<int>(key)}, true);
}

void InputDriver::TypeText(std::string_view utf8) {
  // One entry per decoded code point, not per byte. No key is pressed, so GetKeyDown does not
  // notice typed text.
  for (char32_t c : detail::DecodeUtf8(utf8)) Inject({Injected::Kind::Character, 0, c});
}

void InputDriver::Scroll(Vector2 delta) {
  InputState& s = StateForInjection();
  // Adds up within a frame: two scrolls of (0, 1) are read as (0, 2). The roll then resets it.
  s.pendingScroll = s.pendingScroll + delta;
}

void InputDriver::SetAxis(const std::string& axisName, float value) {
  StateForInjection().pendingAxes[axisName] = value;
}
void InputDriver::ClearAxis(const std::string& axisName) {
  StateForInjection().pendingAxes[axisName] = std::nullopt;
}

void InputDriver::SetTouch(int fingerId, Vector2 position, TouchPhase phase) {
  Touch t;
  t.fingerId = fingerId;
  t.position = position;
  t.phase = phase;
  // One entry per finger, so the last call before a roll wins: Began followed by Ended in the same
  // frame shows up as Ended alone.
  StateForInjection().pendingTouches[fingerId] = t;
}

void InputDriver::ReleaseAll() {
  InputState& s = StateForInjection();
  // Queued presses, releases and characters are discarded, including the delayed half of a tap,
  // whose key the ReleaseAll entry lets go if it is held. Pointer, scroll, touches and axes are
  // left as they are.
  s.pending.clear();
  s.deferred.clear();
  s.pending.push_back({Injected::Kind::ReleaseAll});
}

}  // namespace engine
