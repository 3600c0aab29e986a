/*
 * Parses scenario text, one step to a line, and plays the steps against a running player.
 * ParseScenario splits lines into words, makes a step of each and pairs every repeat with its
 * until by index. Once attached, a ScenarioRunner gets a Tick after each frame: it opens a step
 * with BeginStep, lets Run act or look, and closes it with EndStep, going on until a step has to
 * wait, one fails or none is left. Steps find their objects by path through FindPath, send input
 * through InputDriver, and share Holds for the conditions of waits and blocks. Fail composes the
 * message while the screen is still as the step saw it; RunEnded accounts for a run that stops
 * with steps still to do.
 */
#include "player/Scenario.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/check/ScreenCheck.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyStamp.h"
#include "engine/input/InputDriver.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileDialog.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/SceneDump.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichInputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace player {
namespace {

using engine::GameObject;
using engine::KeyCode;
using Kind = ScenarioStep::Kind;

// One mebibyte, the limit LoadScenario gives to the file read.
constexpr std::size_t kMaxScenarioBytes = 1 << 20;

// Splits a line into words; false (with `why`) on an unclosed quote or a bad escape.
bool Words(std::string_view line, std::vector<std::string>& out, std::string& why) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
            why = "only \\\" and \\\\ may follow a backslash";
            return false;
          }
          word.push_back(line[i++]);
        } else {
          word.push_back(c);
        }
      }
      if (!closed) {
        why = "a quoted word is not closed";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word.push_back(line[i++]);
    }
    out.push_back(std::move(word));
  }
  return true;
}

// The whole word must be the number: 1.5 passes, while 1.5s, -1 and an empty word do not.
// from_chars ignores the locale, so a scenario reads the same on every machine.
bool Number(const std::string& word, float& value) {
  const char* end = word.data() + word.size();
  auto [at, error] = std::from_chars(word.data(), end, value);
  return error == std::errc() && at == end && value >= 0;
}

// As Number, for whole numbers: 0 is accepted, and a value too large for an int comes back as an
// error and is refused.
bool Count(const std::string& word, int& value) {
  const char* end = word.data() + word.size();
  auto [at, error] = std::from_chars(word.data(), end, value);
  return error == std::errc() && at == end && value >= 0;
}

// Built on the first call and kept. Return and Enter are two names for the same key, while
// KeypadEnter is its own.
const std::vector<std::pair<std::string_view, KeyCode>>& KeyNames() {
  static const std::vector<std::pair<std::string_view, KeyCode>> names = [] {
    std::vector<std::pair<std::string_view, KeyCode>> table = {
        {"Return", KeyCode::Return},
        {"Enter", KeyCode::Return},
        {"KeypadEnter", KeyCode::KeypadEnter},
        {"Tab", KeyCode::Tab},
        {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},
        {"Backspace", KeyCode::Backspace},
        {"Delete", KeyCode::Delete},
        {"UpArrow", KeyCode::UpArrow},
        {"DownArrow", KeyCode::DownArrow},
        {"LeftArrow", KeyCode::LeftArrow},
        {"RightArrow", KeyCode::RightArrow},
        {"Home", KeyCode::Home},
        {"End", KeyCode::End},
        {"PageUp", KeyCode::PageUp},
        {"PageDown", KeyCode::PageDown},
        {"LeftShift", KeyCode::LeftShift},
        {"RightShift", KeyCode::RightShift},
    };
    // The table holds string_views, which own nothing, so the one-letter strings need storage that
    // lasts as long as the table. A local array here would leave the views dangling.
    static const std::array<std::string, 26> letters = [] {
      std::array<std::string, 26> out;
      for (int i = 0; i < 26; ++i) out[i] = std::string(1, static_cast<char>('A' + i));
      return out;
    }();
    // Counts up from KeyCode::A, which relies on the letter codes following one another in order:
    // i = 2 gives C.
    for (int i = 0; i < 26; ++i)
      table.emplace_back(letters[i], static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i));
    return table;
  }();
  return names;
}

// Reads "within N frames" / "within S seconds" from words[at...]; false with `why` when malformed.
bool Limit(const std::vector<std::string>& words, std::size_t at, ScenarioStep& step, std::string& why) {
  // Without a limit the step keeps the one it was made with. Otherwise exactly three words must be
  // left, so a stray word after the limit is an error too.
  if (words.size() == at) return true;
  if (words.size() != at + 3 || words[at] != "within") {
    why = "expected nothing more, or \"within N frames\" or \"within S seconds\"";
    return false;
  }
  // The comma expressions set `seconds` once the number has parsed and then yield true. That flag
  // decides whether TimedOut goes by `duration` or by `frames`.
  return words[at + 2] == "frames"    ? Count(words[at + 1], step.frames) && (step.seconds = false, true)
         : words[at + 2] == "seconds" ? Number(words[at + 1], step.duration) && (step.seconds = true, true)
                                      : (why = "a limit is in frames or seconds", false);
}

// The waiting kinds `wait` and `until` share: what follows the verb, up to the limit.
bool ParseCondition(const std::vector<std::string>& w, std::size_t at, ScenarioStep& step, ScenarioStep::Kind& kind,
                    std::string& why) {
  // `kind` is step.kind for a wait and step.condition for an until, so an until keeps its own kind
  // beside the condition it checks. In `wait text Panel/Title Ready within 120 frames`, `at` is 1,
  // the path is w[2], the text w[3], and the limit starts at word 4.
  const char* kinds = "scene, object, gone, interactable, log or text";
  if (w.size() <= at) return (why = std::string("for what: ") + kinds, false);
  const std::string& what = w[at];
  std::size_t limitAt = at + 2;
  if (what == "scene")
    kind = Kind::WaitScene;
  else if (what == "object")
    kind = Kind::WaitObject;
  else if (what == "gone")
    kind = Kind::WaitGone;
  else if (what == "interactable")
    kind = Kind::WaitInteractable;
  else if (what == "log")
    kind = Kind::WaitLog;
  else if (what == "text")
    kind = Kind::WaitText, limitAt = at + 3;
  else
    return (why = w[0] + " for what: " + kinds, false);
  // Has to come before the reads below: it is what guarantees that w[at + 1], and w[at + 2] for a
  // text, exist.
  if (w.size() < limitAt)
    return (why = w[0] + " " + what + " needs " +
                  (kind == Kind::WaitText ? "a path and a text" : "what to wait for"),
            false);
  step.target = w[at + 1];
  if (kind == Kind::WaitText) step.value = w[at + 2];
  return Limit(w, limitAt, step, why);
}

// Needs at least one word, which ParseScenario ensures by skipping blank lines. Many verbs use one
// pattern: set the kind, check the word count, and read the arguments only behind the && that
// proves they are there.
bool ParseLine(const std::vector<std::string>& w, ScenarioStep& step, std::string& why) {
  // The count includes the verb, so `load SCENE` is two words.
  auto words = [&](std::size_t n, const char* form) {
    if (w.size() == n) return true;
    why = std::string("expected: ") + form;
    return false;
  };
  const std::string& verb = w[0];
  if (verb == "wait") {
    if (w.size() >= 2 && w[1] == "frames") {
      step.kind = Kind::WaitFrames;
      if (!words(3, "wait frames N")) return false;
      if (!Count(w[2], step.frames)) return (why = "not a frame count: " + w[2], false);
      return true;
    }
    if (w.size() >= 2 && w[1] == "seconds") {
      step.kind = Kind::WaitSeconds;
      if (!words(3, "wait seconds S")) return false;
      if (!Number(w[2], step.duration)) return (why = "not a number of seconds: " + w[2], false);
      step.seconds = true;
      return true;
    }
    if (w.size() < 2)
      return (why = "wait for what: scene, object, gone, interactable, log, text, frames or seconds", false);
    return ParseCondition(w, 1, step, step.kind, why);
  }
  if (verb == "until") {
    step.kind = Kind::Until;
    return ParseCondition(w, 1, step, step.condition, why);
  }
  if (verb == "repeat") return step.kind = Kind::Repeat, words(1, "repeat");
  if (verb == "note") return step.kind = Kind::Note, words(2, "note TEXT") && (step.target = w[1], true);
  if (verb == "load") return step.kind = Kind::Load, words(2, "load SCENE") && (step.target = w[1], true);
  if (verb == "click") {
    step.kind = Kind::Click;
    // Two words would also fit `click PATH`, so this case is refused first; otherwise a forgotten
    // caption would be taken for an object named text.
    if (w.size() == 2 && w[1] == "text") return (why = "expected: click text CAPTION", false);
    if (w.size() == 3 && w[1] == "text") {
      step.byCaption = true;
      step.target = w[2];
      return true;
    }
    return words(2, "click PATH or click text CAPTION") && (step.target = w[1], true);
  }
  if (verb == "capture") return step.kind = Kind::Capture, words(2, "capture FILE") && (step.target = w[1], true);
  if (verb == "point") return step.kind = Kind::Point, words(2, "point PATH") && (step.target = w[1], true);
  if (verb == "type") {
    step.kind = Kind::Type;
    if (!words(3, "type PATH TEXT")) return false;
    step.target = w[1], step.value = w[2];
    return true;
  }
  if (verb == "send") {
    step.kind = Kind::Send;
    if (!words(3, "send PATH MESSAGE")) return false;
    step.target = w[1], step.value = w[2];
    return true;
  }
  if (verb == "choose") {
    step.kind = Kind::Choose;
    if (w.size() < 2) return (why = "expected: choose FILE", false);
    step.target = w[1];
    return Limit(w, 2, step, why);
  }
  if (verb == "cancel") {
    step.kind = Kind::CancelDialog;
    if (w.size() < 2 || w[1] != "dialog") return (why = "expected: cancel dialog", false);
    return Limit(w, 2, step, why);
  }
  if (verb == "key") {
    step.kind = Kind::Key;
    if (!words(2, "key KEY")) return false;
    // The search has no flag of its own: a key still at None after the loop means that no name
    // matched. Names are compared with their case.
    for (const auto& [name, code] : KeyNames())
      if (name == w[1]) step.key = code;
    if (step.key == KeyCode::None) return (why = "no key named " + w[1], false);
    return true;
  }
  if (verb == "expect") {
    if (w.size() >= 2 && w[1] == "text") {
      step.kind = Kind::ExpectText;
      if (!words(4, "expect text PATH TEXT")) return false;
      step.target = w[2], step.value = w[3];
      return true;
    }
    if (w.size() >= 3 && w[1] == "no" && w[2] == "object")
      return step.kind = Kind::ExpectNoObject, words(4, "expect no object PATH") && (step.target = w[3], true);
    if (w.size() >= 2 && w[1] == "object")
      return step.kind = Kind::ExpectObject, words(3, "expect object PATH") && (step.target = w[2], true);
    if (w.size() >= 2 && w[1] == "log")
      return step.kind = Kind::ExpectLog, words(3, "expect log TEXT") && (step.target = w[2], true);
    if (w.size() >= 2 && w[1] == "screen")
      return step.kind = Kind::ExpectScreenClean,
             words(3, "expect screen clean") && (w[2] == "clean" || (why = "expected: expect screen clean", false));
    return (why = "expect what: text, object, no object, log or screen", false);
  }
  why = "no step named " + verb;
  return false;
}

// "Name[2]" -> ("Name", 2); a plain name is the first.
std::pair<std::string, int> Segment(const std::string& segment) {
  // For "Name[2]" the bracket is at 4 and the size is 7, so the number is the 7 - 4 - 2 = 1
  // character from 5 on. When the brackets hold no count of 1 or more, as in "Slot[x]" or
  // "Slot[0]", the whole segment is taken as a plain name.
  if (segment.size() > 3 && segment.back() == ']') {
    const std::size_t open = segment.rfind('[');
    int index = 0;
    if (open != std::string::npos && Count(segment.substr(open + 1, segment.size() - open - 2), index) &&
        index >= 1)
      return {segment.substr(0, open), index};
  }
  return {segment, 1};
}

// Gives at least one segment, even for an empty path, so callers may read segments[0] unchecked.
// "A//B" yields an empty name in the middle.
std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  for (std::size_t at; (at = path.find('/', start)) != std::string::npos; start = at + 1)
    segments.push_back(path.substr(start, at - start));
  segments.push_back(path.substr(start));
  return segments;
}

// Every object of the loaded scenes, inactive ones too, in the order they were made. A waiting step
// looks its path up every frame, so the walk and sort are kept while the hierarchy stays as it was
// (no object made, destroyed or re-parented, no component added or removed); names and activity
// are read at each use.
const std::vector<GameObject*>& AllObjects() {
  // The reference stays good until a later call rebuilds the list, so use it at once and do not
  // keep it across anything that changes the hierarchy. The world pointer and scene count are
  // compared beside the stamp, so another world or a different number of scenes also causes a
  // rebuild.
  static struct {
    const engine::detail::World* world = nullptr;
    std::size_t scenes = 0;
    std::uint64_t stamp = 0;
    std::vector<GameObject*> objects;
  } cache;
  const engine::detail::World* world = engine::detail::CurrentWorldOrNull();
  const std::size_t scenes = world != nullptr ? world->scenes.size() : 0;
  if (cache.world != world || cache.scenes != scenes || cache.stamp != engine::detail::HierarchyStamp()) {
    cache.objects = engine::detail::AllGameObjects(true);
    cache.world = world;
    cache.scenes = scenes;
    cache.stamp = engine::detail::HierarchyStamp();
  }
  return cache.objects;
}

// The loaded scenes' root objects in the order they were made, inactive ones too (Nth skips them).
// Kept as `AllObjects` is: an object kept across loads changes scenes but stays a root.
const std::vector<GameObject*>& Roots() {
  static struct {
    const engine::detail::World* world = nullptr;
    std::size_t scenes = 0;
    std::uint64_t stamp = 0;
    std::vector<GameObject*> roots;
  } cache;
  engine::detail::World* world = engine::detail::CurrentWorldOrNull();
  const std::size_t scenes = world != nullptr ? world->scenes.size() : 0;
  if (cache.world == world && cache.scenes == scenes && cache.stamp == engine::detail::HierarchyStamp())
    return cache.roots;
  cache.roots.clear();
  if (world != nullptr)
    for (const auto& scene : world->scenes)
      cache.roots.insert(cache.roots.end(), scene->GetRootGameObjects().begin(), scene->GetRootGameObjects().end());
  // The scenes are gathered one after another; sorting by instance ID puts their roots into one
  // order of creation, whichever scene holds them. The [n] of a root path counts in this order.
  std::sort(cache.roots.begin(), cache.roots.end(),
            [](const GameObject* a, const GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  cache.world = world;
  cache.scenes = scenes;
  cache.stamp = engine::detail::HierarchyStamp();
  return cache.roots;
}

// A null parent stands for the level above all objects, which lets PathOf treat roots like any
// other siblings. Inactive children are included; callers filter them.
std::vector<GameObject*> Children(GameObject* parent) {
  if (parent == nullptr) return Roots();
  std::vector<GameObject*> out;
  for (engine::Transform* child : parent->transform()->children()) out.push_back(child->gameObject());
  return out;
}

// The index-th active object named `name` among `level`, or nullptr.
GameObject* Nth(const std::vector<GameObject*>& level, const std::string& name, int index) {
  // Inactive objects are passed over without being counted. With an inactive Row followed by two
  // active ones, index 2 is the third object.
  int seen = 0;
  for (GameObject* go : level)
    if (go->activeInHierarchy() && go->name == name && ++seen == index) return go;
  return nullptr;
}

// Follows segments[from...] down from `at`; nullptr when one is missing.
GameObject* Descend(GameObject* at, const std::vector<std::string>& segments, std::size_t from) {
  // With `from` at the end of the segments the loop does not run and `at` itself is the answer, as
  // for a path of one segment.
  for (std::size_t i = from; i < segments.size() && at != nullptr; ++i) {
    const auto [name, index] = Segment(segments[i]);
    at = Nth(Children(at), name, index);
  }
  return at;
}

// An object's path from its root, with "[n]" where a sibling before it has its name.
std::string PathOf(GameObject* object) {
  // Counts siblings by the rule Nth uses, so for an active object the result can be put back into
  // a scenario as a path. Two active Rows ahead of this one give same = 2 and "Row[3]". Names are
  // gathered from the object up to its root and joined in reverse.
  std::vector<std::string> names;
  for (engine::Transform* t = object->transform(); t != nullptr; t = t->parent()) {
    GameObject* go = t->gameObject();
    int same = 0;
    for (GameObject* sibling : Children(t->parent() ? t->parent()->gameObject() : nullptr)) {
      if (sibling == go) break;
      if (sibling->activeInHierarchy() && sibling->name == go->name) ++same;
    }
    names.push_back(same == 0 ? go->name : go->name + "[" + std::to_string(same + 1) + "]");
  }
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
  return path;
}

// Three outcomes: `object` set means one answer; `object` null with several matches means
// ambiguous; both empty means nothing was found. A hit from a root leaves `matches` empty, so test
// `object` for success and not the list.
struct Found {
  GameObject* object = nullptr;
  std::vector<GameObject*> matches;  // more than one: the path is ambiguous
};

// A path from a root first (the first of each name, as the tree is laid out), then under any object.
Found FindPath(const std::string& path) {
  const std::vector<std::string> segments = Segments(path);
  Found found;
  {
    const auto [name, index] = Segment(segments[0]);
    if (GameObject* root = Nth(Roots(), name, index)) found.object = Descend(root, segments, 1);
    // A path that works from a root wins outright, even if the same path also fits somewhere
    // deeper. Writing the path from its root is thus the way out of an ambiguity.
    if (found.object != nullptr) return found;
  }
  const auto [name, index] = Segment(segments[0]);
  for (GameObject* go : AllObjects()) {
    // Roots are left out because the search above has already tried them.
    if (go->name != name || go->transform()->parent() == nullptr || !go->activeInHierarchy()) continue;
    // The first segment must be the index-th of its name among its own siblings. Three Rows in one
    // list therefore give one match for "Row", not three, while two lists with a Row each give
    // two.
    if (Nth(Children(go->transform()->parent()->gameObject()), name, index) != go) continue;
    if (GameObject* end = Descend(go, segments, 1)) found.matches.push_back(end);
  }
  if (found.matches.size() == 1) found.object = found.matches.front();
  return found;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The text has to begin with the quoted path and one blank: the caption case in Run cuts off
// exactly that much. Up to four paths are spelled out, the count tells the rest.
std::string Ambiguity(const std::string& path, const Found& found) {
  std::string out = Quoted(path) + " matches " + std::to_string(found.matches.size()) + " objects:";
  for (std::size_t i = 0; i < found.matches.size() && i < 4; ++i)
    out += (i == 0 ? " " : ", ") + PathOf(found.matches[i]);
  if (found.matches.size() > 4) out += ", ...";
  return out;
}

// What does exist nearest a path that finds nothing: the deepest part of it that is there and what
// lies under that, or objects of a like name.
std::string Nearest(const std::string& path) {
  const std::vector<std::string> segments = Segments(path);
  // Shortens the path from its end: for "Menu/Panel/Ok" it tries "Menu/Panel", then "Menu". A path
  // of one segment starts at depth 0 and skips the loop.
  for (std::size_t depth = segments.size() - 1; depth >= 1; --depth) {
    std::string prefix;
    for (std::size_t i = 0; i < depth; ++i) prefix += (i == 0 ? "" : "/") + segments[i];
    Found part = FindPath(prefix);
    // An ambiguous part has no single object either, so the search goes on with a shorter one.
    if (part.object == nullptr) continue;
    std::string out = PathOf(part.object) + " is there; under it:";
    int listed = 0;
    for (GameObject* child : Children(part.object)) {
      if (!child->activeInHierarchy()) continue;
      // Eight children are listed; the ninth active one becomes the dots.
      if (++listed > 8) {
        out += ", ...";
        break;
      }
      // Cuts the parent's path and the slash off the child's, which keeps the child's [n] where it
      // has one.
      out += (listed == 1 ? " " : ", ") + PathOf(child).substr(PathOf(part.object).size() + 1);
    }
    return listed == 0 ? PathOf(part.object) + " is there, with no active object under it" : out;
  }
  // Compares the first segment without its [n], lowercased, as a part of each name: "button" finds
  // StartButton. The casts to unsigned char are needed because tolower is undefined for negative
  // values.
  std::string name = Segment(segments[0]).first, lower;
  for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  std::string out;
  int listed = 0;
  for (GameObject* go : AllObjects()) {
    if (!go->activeInHierarchy()) continue;
    std::string other;
    for (char c : go->name) other.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // An empty name is contained in every other name and would list unrelated objects.
    if (lower.empty() || other.find(lower) == std::string::npos) continue;
    if (++listed > 5) {
      out += ", ...";
      break;
    }
    out += (listed == 1 ? "" : ", ") + PathOf(go);
  }
  return "no active object is named " + Quoted(name) + (listed == 0 ? "" : "; objects of a like name: " + out);
}

// Where a pointer over the object's centre is, in screen pixels.
bool ScreenPoint(GameObject* object, engine::Vector2& point) {
  if (auto* rt = dynamic_cast<engine::RectTransform*>(object->transform())) {
    std::array<engine::Vector3, 4> corners;
    rt->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their mean is the middle: (100, 50) and (300,
    // 90) give (200, 70). This holds wherever the pivot is.
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    // The nearest canvas at or above the object decides how its points map to the screen. With a
    // canvas but no event camera they already are screen points; without any canvas the main
    // camera is used.
    engine::Canvas* canvas = nullptr;
    for (engine::Transform* t = rt; t != nullptr && canvas == nullptr; t = t->parent())
      canvas = t->gameObject()->GetComponent<engine::Canvas>();
    engine::Camera* camera = canvas != nullptr ? canvas->eventCamera() : nullptr;
    if (canvas != nullptr && camera == nullptr) {
      point = engine::Vector2(centre.x, centre.y);  // an overlay canvas's world space is the screen
      return true;
    }
    if (camera == nullptr) camera = engine::Camera::main();
    if (camera == nullptr) return false;
    const engine::Vector3 screen = camera->WorldToScreenPoint(centre);
    point = engine::Vector2(screen.x, screen.y);
    // A point behind the camera still projects to some x and y, so the depth decides whether it
    // counts. Whether the point lies within the window's edges is not checked here.
    return screen.z > 0;
  }
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return false;
  engine::Vector3 centre = object->transform()->position();
  // The centre of what is drawn is preferred, since an object's position may lie at its edge or
  // outside its shape.
  if (auto* renderer = object->GetComponent<engine::Renderer>()) centre = renderer->bounds().center;
  const engine::Vector3 screen = camera->WorldToScreenPoint(centre);
  point = engine::Vector2(screen.x, screen.y);
  return screen.z > 0;
}

// The text the object shows: its own label's or input field's, else the first label below it.
bool LabelText(GameObject* object, std::string& text) {
  // As the field shows it: a password stays masked.
  if (auto* field = object->GetComponent<engine::RichInputField>()) return text = field->displayText(), true;
  // Text on the object itself goes before any below it, so a panel with its own label does not
  // report a child's.
  if (auto* rich = object->GetComponent<engine::RichText>()) return text = std::string(rich->text()), true;
  if (auto* plain = object->GetComponent<engine::Text>()) return text = plain->text(), true;
  // Depth first and in child order: everything under the first child is searched before the second
  // child is looked at. Inactive children are skipped together with all below them.
  for (engine::Transform* child : object->transform()->children())
    if (child->gameObject()->activeInHierarchy() && LabelText(child->gameObject(), text)) return true;
  return false;
}

// The label's own text, rich-text tags left out, for finding a control by its caption.
bool OwnCaption(GameObject* object, std::string& caption) {
  // Looks at this object alone, unlike LabelText. If it searched children as well, one caption
  // would also match each parent of its label and every click by caption would be ambiguous.
  std::string text;
  if (auto* rich = object->GetComponent<engine::RichText>())
    text = std::string(rich->text());
  else if (auto* plain = object->GetComponent<engine::Text>())
    text = plain->text();
  else
    return false;
  caption.clear();
  // "<b>Play</b>" becomes "Play". A > outside a tag is kept, and a < with no > after it drops the
  // rest of the text.
  bool inTag = false;
  for (char c : text) {
    if (c == '<') inTag = true;
    if (!inTag) caption.push_back(c);
    if (c == '>') inTag = false;
  }
  return true;
}

// The whole caption must be equal, case included: "Play" does not find "Play again".
std::vector<GameObject*> WithCaption(const std::string& caption) {
  std::vector<GameObject*> out;
  std::string shown;
  for (GameObject* go : AllObjects())
    if (go->activeInHierarchy() && OwnCaption(go, shown) && shown == caption) out.push_back(go);
  return out;
}

// The control a click on `object` works: the first object from it upwards that takes pointer presses.
GameObject* ClickTaker(GameObject* object) {
  // A click handler anywhere up the parents is preferred to a press handler, even when the press
  // handler is nearer.
  if (GameObject* click = engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(object))
    return click;
  return engine::ExecuteEvents::GetEventHandler<engine::IPointerDownHandler>(object);
}

// An object counts as under itself, which Reaches relies on for a direct hit.
bool IsUnder(GameObject* object, GameObject* ancestor) {
  for (engine::Transform* t = object->transform(); t != nullptr; t = t->parent())
    if (t->gameObject() == ancestor) return true;
  return false;
}

// What a click at `point` lands on first, or nullptr.
GameObject* TopHit(engine::Vector2 point) {
  // With no event system nothing can take a click, which callers see as a hit on nothing.
  engine::EventSystem* events = engine::EventSystem::current();
  if (events == nullptr) return nullptr;
  engine::PointerEventData data(events);
  data.position = point;
  std::vector<engine::RaycastResult> hits;
  events->RaycastAll(data, hits);
  for (const engine::RaycastResult& hit : hits)
    if (hit.gameObject) return hit.gameObject.get();
  return nullptr;
}

// Whether a click that lands on `hit` reaches `target`: it hit the object or something on it, or the
// control that takes it is the object's own.
bool Reaches(GameObject* hit, GameObject* target) {
  if (hit == nullptr) return false;
  if (IsUnder(hit, target)) return true;
  // Covers a label inside a button: the pointer may hit the button's background, which is not
  // under the label, yet both lead up to the same button. The null check keeps two objects without
  // any handler from counting as a match.
  GameObject* taker = ClickTaker(target);
  return taker != nullptr && ClickTaker(hit) == taker;
}

// Lets a step name a button's label and still ask about the button. Null when neither the object
// nor a parent is a control.
engine::Selectable* ControlOf(GameObject* object) {
  if (auto* own = object->GetComponent<engine::Selectable>()) return own;
  return object->GetComponentInParent<engine::Selectable>();
}

// Messages a screen shows in its status and error labels, as "PATH shows "TEXT"".
std::vector<std::string> OnScreenMessages() {
  std::vector<std::string> out;
  std::string shown;
  // Looked at every few frames over every object: one buffer for the lowered names.
  std::string name;
  for (GameObject* go : AllObjects()) {
    if (!go->activeInHierarchy()) continue;
    name.assign(go->name);
    // Lowers the plain letters A to Z in place, so the bytes of other UTF-8 letters stay as they
    // are and the buffer is reused.
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Goes by the object's name alone: one with status, error, message or notice in it, such as
    // LoginError, is taken for a message label.
    if (name.find("status") == std::string::npos && name.find("error") == std::string::npos &&
        name.find("message") == std::string::npos && name.find("notice") == std::string::npos)
      continue;
    // A label that is there but blank says nothing, so it must not use up one of the three places.
    if (!OwnCaption(go, shown) || shown.find_first_not_of(" \t\n") == std::string::npos) continue;
    out.push_back(PathOf(go) + " shows " + Quoted(shown));
    if (out.size() == 3) break;
  }
  return out;
}

}  // namespace

engine::Result<Scenario> ParseScenario(std::string_view text, const std::string& name) {
  Scenario scenario;
  scenario.name = name;
  int number = 0;
  std::size_t start = 0;
  // With <= the last line is read even without a newline at its end. On that line `end` becomes
  // text.size(), so `start` moves one past it and the loop stops. Empty text counts as one blank
  // line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank and comment lines are counted too, so the numbers match what an editor shows.
    ++number;
    start = end + 1;
    std::vector<std::string> words;
    std::string why;
    if (!Words(line, words, why)) return engine::Fail(name + ":" + std::to_string(number) + ": " + why);
    if (words.empty()) continue;
    ScenarioStep step;
    step.line = number;
    // The line has at least one word here, so a non-blank character is sure to be found. Quotes,
    // variables and a trailing comment stay in the source as written.
    step.source = std::string(line.substr(line.find_first_not_of(" \t")));
    if (!ParseLine(words, step, why)) return engine::Fail(name + ":" + std::to_string(number) + ": " + why);
    scenario.steps.push_back(std::move(step));
  }
  // Each `repeat` closes with an `until`, innermost first.
  std::vector<std::size_t> open;
  // `open` is a stack of repeats still waiting for their until. For repeat, click, until at 0, 1
  // and 2, step 0 gets partner 2 and step 2 gets partner 0. Tick jumps by these indexes, so steps
  // must not be added or removed after this.
  for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
    ScenarioStep& step = scenario.steps[i];
    if (step.kind == Kind::Repeat) open.push_back(i);
    if (step.kind != Kind::Until) continue;
    if (open.empty()) return engine::Fail(name + ":" + std::to_string(step.line) + ": an until with no repeat");
    step.partner = open.back();
    scenario.steps[open.back()].partner = i;
    open.pop_back();
  }
  if (!open.empty())
    return engine::Fail(name + ":" + std::to_string(scenario.steps[open.back()].line) + ": a repeat with no until");
  if (scenario.steps.empty()) return engine::Fail(name + ": no steps: the scenario would check nothing");
  return scenario;
}

// The path doubles as the scenario's name, so messages begin with the path and the line number.
engine::Result<Scenario> LoadScenario(const std::string& path) {
  engine::Result<std::string> text = engine::Files::ReadFile(path, kMaxScenarioBytes);
  if (!text) return engine::Fail("the scenario '" + path + "' cannot be read: " + text.error());
  return ParseScenario(*text, path);
}

ScenarioRunner::ScenarioRunner(Scenario scenario, Options options)
    : scenario_(std::move(scenario)), options_(std::move(options)) {
  // The run's log reads as it would without a scenario: watching it must not silence it.
  log_.echo = true;
  if (!options_.loadScene)
    options_.loadScene = [](const std::string& scene) { engine::SceneManager::LoadScene(scene); };
  // Reads scenario_, since the parameter has been moved from. Records and steps share their
  // indexes, which EndStep relies on when it writes to records_[next_].
  for (const ScenarioStep& step : scenario_.steps) {
    StepRecord record;
    record.line = step.line;
    record.source = step.source;
    records_.push_back(std::move(record));
  }
}

// The hook holds a bare pointer to this runner, so the runner must stay alive and in place for as
// long as the player may call it. Running after the frame means a step sees that frame's finished
// state.
void ScenarioRunner::Attach(engine::Player& player) {
  player.AddFrameHook(engine::FramePhase::AfterFrame, [this] { Tick(); });
}

// A step in a repeat block counts once, by the state its latest run left.
int ScenarioRunner::stepsPassed() const {
  int passed = 0;
  for (const StepRecord& record : records_) passed += record.state == StepRecord::State::Passed ? 1 : 0;
  return passed;
}

// Unscaled time keeps a limit running while the game is paused or slowed. With a start at frame
// 100 and a limit of 5, this turns true at frame 105; a limit of 0 is reached at once.
bool ScenarioRunner::TimedOut(const ScenarioStep& step, int startFrame, float startTime) const {
  if (step.seconds) return engine::Time::unscaledTime() - startTime >= step.duration;
  return engine::Time::frameCount() - startFrame >= step.frames;
}

// For "Hi ${user}!" the opening is at 3 and the brace closes at 9, so the name is the 9 - 3 - 2 =
// 4 characters from 5. A value is copied in and not searched again, so a ${ inside it stays text.
// An opening with no closing brace is kept as written. On failure `out` is incomplete and
// `missing` names the variable.
bool ScenarioRunner::Expand(const std::string& text, std::string& out, std::string& missing) const {
  out.clear();
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t open = text.find("${", at);
    const std::size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
    if (close == std::string::npos) {
      out += text.substr(at);
      break;
    }
    out += text.substr(at, open - at);
    const std::string name = text.substr(open + 2, close - open - 2);
    auto value = options_.variables.find(name);
    if (value == options_.variables.end()) {
      missing = name;
      return false;
    }
    out += value->second;
    at = close + 1;
  }
  return true;
}

// Records the message and returns Failed, so a step can end with `return Fail(...)`. It does not
// stop the run: the caller still has to close the step and finish. Call it before anything changes
// the scene or screen, because it reads both.
ScenarioRunner::Outcome ScenarioRunner::Fail(const ScenarioStep& step, const std::string& why) {
  failure_ = scenario_.name + ":" + std::to_string(step.line) + ": " + step.source + ": " + why;
  // What the run saw, so the message explains itself without a rerun.
  std::vector<std::string> seen;
  seen.push_back("scene: " + engine::SceneManager::GetActiveScene().name +
                 (engine::SceneManager::loadPending() ? " (another is loading)" : ""));
  const std::vector<std::string> shown = OnScreenMessages();
  for (const std::string& message : shown) seen.push_back("on screen: " + message);
  // A message a screen showed for a while and took down again.
  if (shown.empty() && !lastOnScreen_.empty()) seen.push_back("on screen last: " + lastOnScreen_);
  const std::vector<engine::LogEntry>& entries = log_.Entries();
  // Goes backwards to find the latest entry. The >= relies on the log types being ordered by
  // severity, so warnings are included.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->type >= engine::LogType::Warning) {
      seen.push_back("last error in the log: [" + std::to_string(it->frame) + "] " + it->message);
      break;
    }
  for (const std::string& line : seen) failure_ += "\n  " + line;
  return Outcome::Failed;
}

// Tells whether a condition is true now, without regard to limits. `why` may be null, and its text
// means something only when the result is false, since some cases write it before they compare.
bool ScenarioRunner::Holds(Kind kind, const ScenarioStep& step, std::size_t logMark, std::string* why) {
  // Messages are made only when asked for: a wait looks at its condition every frame.
  auto say = [why](auto&& make) {
    if (why != nullptr) *why = make();
  };
  // These two targets are a scene name and a piece of log text, not paths, so they are settled
  // before FindPath is asked.
  switch (kind) {
    case Kind::WaitScene: {
      const std::string& active = engine::SceneManager::GetActiveScene().name;
      say([&] { return "the scene is " + active; });
      return active == step.target;
    }
    case Kind::WaitLog: {
      const std::vector<engine::LogEntry>& entries = log_.Entries();
      for (std::size_t i = logMark; i < entries.size(); ++i)
        if (entries[i].message.find(step.target) != std::string::npos) return true;
      // Has to come first: the loop below appends to this text.
      say([&] { return std::string("no such line since the step before began"); });
      // Counts down with i - 1 as the index, because an unsigned index could not go below zero to
      // end the loop.
      for (std::size_t i = entries.size(); i > logMark; --i)
        if (entries[i - 1].type != engine::LogType::Debug) {
          if (why != nullptr) *why += "; the last: " + Quoted(entries[i - 1].message);
          break;
        }
      return false;
    }
    default:
      break;
  }
  const Found found = FindPath(step.target);
  // An ambiguous path makes every object condition false. For `gone` that is right as well:
  // several matches mean that something is still there.
  if (found.matches.size() > 1) {
    say([&] { return std::string(Ambiguity(step.target, found)); });
    return false;
  }
  switch (kind) {
    case Kind::WaitObject:
      if (found.object == nullptr)
        say([&] { return "no active object at " + Quoted(step.target) + "; " + Nearest(step.target); });
      return found.object != nullptr;
    case Kind::WaitGone:
      if (found.object != nullptr) say([&] { return PathOf(found.object) + " is still there"; });
      return found.object == nullptr;
    case Kind::WaitInteractable: {
      if (found.object == nullptr) {
        say([&] {
          return std::string("no active object at " + Quoted(step.target) + "; " + Nearest(step.target));
        });
        return false;
      }
      // The path may name a label; the state asked about is that of the control around it.
      engine::Selectable* control = ControlOf(found.object);
      if (control == nullptr) {
        say([&] { return std::string(PathOf(found.object) + " is not a control"); });
        return false;
      }
      say([&] { return std::string(PathOf(control->gameObject()) + " is not interactable"); });
      return control->IsInteractable();
    }
    case Kind::WaitText: {
      std::string shown;
      if (found.object == nullptr) {
        say([&] {
          return std::string("no active object at " + Quoted(step.target) + "; " + Nearest(step.target));
        });
        return false;
      }
      if (!LabelText(found.object, shown)) {
        say([&] { return std::string(PathOf(found.object) + " shows no text"); });
        return false;
      }
      say([&] { return std::string("the label shows " + Quoted(shown)); });
      // Part of the text is enough: a value of 12 holds for "Score: 12", and for "Score: 120" too.
      return shown.find(step.value) != std::string::npos;
    }
    default:
      say([&] { return std::string("not a condition"); });
      return false;
  }
}

// Does one frame's work on a step and says whether it passed, failed or needs another frame. Tick
// calls it again each frame while it is pending, so whatever must happen once is guarded by
// phase_.
ScenarioRunner::Outcome ScenarioRunner::Run(const ScenarioStep& original) {
  // Variables are filled in as the step runs; `original.source` keeps them unfilled for messages.
  ScenarioStep step = original;
  std::string missing;
  if (!Expand(original.value, step.value, missing) || !Expand(original.target, step.target, missing))
    return Fail(original, "no value for ${" + missing + "}");
  // When this returns false the failure is already recorded, so callers just return Failed.
  auto object = [&](GameObject*& out) -> bool {
    const Found found = FindPath(step.target);
    if (found.matches.size() > 1) return Fail(original, Ambiguity(step.target, found)), false;
    if (found.object == nullptr)
      return Fail(original, "no active object at " + Quoted(step.target) + "; " + Nearest(step.target)), false;
    out = found.object;
    return true;
  };
  switch (step.kind) {
    case Kind::WaitScene:
    case Kind::WaitObject:
    case Kind::WaitGone:
    case Kind::WaitInteractable:
    case Kind::WaitLog:
    case Kind::WaitText: {
      // The condition is looked at before the limit, so one that comes true on the very last frame
      // still passes, and a limit of 0 means a single look.
      if (Holds(step.kind, step, logMark_, nullptr)) return Outcome::Passed;
      // A path that matches two objects is the scenario's mistake: said at once, not at the timeout.
      const bool ambiguous = step.kind != Kind::WaitScene && step.kind != Kind::WaitLog &&
                             FindPath(step.target).matches.size() > 1;
      if (!ambiguous && !TimedOut(step, startFrame_, startTime_)) return Outcome::Pending;
      std::string why;
      // The second look exists to get the explanation, which the first one skipped to save
      // building text every frame.
      Holds(step.kind, step, logMark_, &why);
      if (ambiguous) return Fail(original, why);
      return Fail(original, "timed out after " + std::to_string(engine::Time::frameCount() - startFrame_) +
                                " frames: " + why);
    }
    case Kind::WaitFrames:
    case Kind::WaitSeconds:
      return TimedOut(step, startFrame_, startTime_) ? Outcome::Passed : Outcome::Pending;
    case Kind::Load:
      // The step passes once the load has been asked for; a scenario that needs the new scene
      // follows it with `wait scene`.
      options_.loadScene(step.target);
      return Outcome::Passed;
    case Kind::Note:
      // As written: a note is the scenario's own text, and a variable's value stays out of the log.
      engine::Debug::Log(original.target);
      return Outcome::Passed;
    case Kind::Click:
    case Kind::Type: {
      // Phase 0 checks what the pointer would hit and moves it there, 1 presses (released the frame
      // after), 2 and 3 let the click land.
      if (phase_ == 0) {
        GameObject* target = nullptr;
        if (step.byCaption) {
          std::vector<GameObject*> labels = WithCaption(step.target);
          if (labels.empty()) return Fail(original, "no active label shows " + Quoted(step.target));
          if (labels.size() > 1) {
            // Of several, the one a click can reach.
            std::vector<GameObject*> reachable;
            for (GameObject* label : labels) {
              engine::Vector2 at;
              if (ScreenPoint(label, at) && Reaches(TopHit(at), label)) reachable.push_back(label);
            }
            // With none reachable the message lists all the labels, otherwise just those competing
            // for the click.
            if (reachable.size() != 1) {
              Found many;
              many.matches = reachable.empty() ? labels : reachable;
              // Cuts the quoted caption and the blank after it: for OK that is 2 + 3 = 5
              // characters, leaving "the caption matches 2 objects: ...".
              return Fail(original, "the caption " + Ambiguity(step.target, many).substr(step.target.size() + 3));
            }
            labels = reachable;
          }
          target = labels.front();
        } else if (!object(target)) {
          return Outcome::Failed;
        }
        engine::Vector2 point;
        if (!ScreenPoint(target, point)) return Fail(original, PathOf(target) + " is not on the screen");
        GameObject* hit = TopHit(point);
        // Checked before any input is sent, so a covered button fails with the name of what covers
        // it and the click does not land on something else.
        if (!Reaches(hit, target)) {
          char at[64];
          std::snprintf(at, sizeof at, "(%.0f, %.0f)", point.x, point.y);
          return Fail(original, hit == nullptr ? std::string("the click at ") + at + " reached nothing"
                                               : std::string("the click at ") + at + " on " + PathOf(target) +
                                                     " reached " + PathOf(hit) + " instead");
        }
        // An object with no control at or above it passes this test, since other objects may take
        // clicks too.
        if (engine::Selectable* control = ControlOf(target); control != nullptr && !control->IsInteractable())
          return Fail(original, PathOf(control->gameObject()) + " is not interactable");
        // The pointer moves a frame ahead of the press, so the press finds it already in place.
        engine::InputDriver::SetMousePosition(point);
      } else if (phase_ == 1) {
        engine::InputDriver::Click();
      } else if (phase_ == 3) {
        // A click ends here, on its fourth Tick. For `type` the click has landed by now, so the
        // text can be sent, and one more frame is allowed for it to arrive.
        if (step.kind == Kind::Click) return Outcome::Passed;
        engine::InputDriver::TypeText(step.value);
      } else if (phase_ == 4) {
        return Outcome::Passed;
      }
      ++phase_;
      return Outcome::Pending;
    }
    case Kind::Key:
      // Taps at phase 0, lets phase 1 go by, and passes at phase 2, so the game has had frames to
      // react before the next step looks.
      if (phase_ == 0) {
        engine::InputDriver::TapKey(step.key);
      } else if (phase_ == 2) {
        return Outcome::Passed;
      }
      ++phase_;
      return Outcome::Pending;
    case Kind::Send: {
      GameObject* target = nullptr;
      if (!object(target)) return Outcome::Failed;
      return target->SendMessage(step.value) ? Outcome::Passed
                                             : Fail(original, "nothing there takes " + Quoted(step.value));
    }
    case Kind::Choose:
    case Kind::CancelDialog: {
      // A closed dialog is a reason to wait, not a failure, until the limit runs out. This lets
      // the step follow directly on the click that opens the dialog.
      if (!engine::FileDialog::IsOpen())
        return TimedOut(step, startFrame_, startTime_) ? Fail(original, "timed out waiting for a file dialog")
                                                       : Outcome::Pending;
      if (step.kind == Kind::CancelDialog) {
        engine::FileDialog::Cancel();
        return Outcome::Passed;
      }
      return engine::FileDialog::Choose(step.target) ? Outcome::Passed
                                                     : Fail(original, "the dialog does not take that file");
    }
    case Kind::Capture: {
      // A scenario names its pictures' folders; they are made as a run needs them.
      const std::filesystem::path parent = std::filesystem::path(step.target).parent_path();
      std::error_code made;
      if (!parent.empty()) std::filesystem::create_directories(parent, made);
      if (!engine::CaptureScreen(step.target)) return Fail(original, "the picture was not written");
      if (options_.captured) options_.captured(step.target);
      return Outcome::Passed;
    }
    case Kind::Point: {
      // Phase 0 moves the pointer; the frame after, the input module has seen it there.
      if (phase_ == 0) {
        GameObject* target = nullptr;
        if (!object(target)) return Outcome::Failed;
        engine::Vector2 point;
        // Unlike a click, this does not ask what lies on top, so the pointer can be put over a
        // covered or disabled object.
        if (!ScreenPoint(target, point)) return Fail(original, PathOf(target) + " is not on the screen");
        engine::InputDriver::SetMousePosition(point);
      } else if (phase_ == 2) {
        return Outcome::Passed;
      }
      ++phase_;
      return Outcome::Pending;
    }
    case Kind::ExpectScreenClean: {
      std::vector<std::string> found;
      // A check given in the options replaces the built-in one, and the screen is then not drawn
      // here.
      if (options_.checkScreen) {
        found = options_.checkScreen();
      } else {
        int width = 0, height = 0;
        // The pixels need a name of their own: CheckScreen is handed a pointer into them and they
        // must live through the loop.
        const std::vector<engine::Color32> pixels = engine::detail::DrawScreen(width, height);
        for (const engine::ScreenFinding& f : engine::CheckScreen({pixels.data(), width, height}))
          found.push_back(f.ToString());
      }
      if (found.empty()) return Outcome::Passed;
      std::string why = std::to_string(found.size()) + " found on the screen:";
      for (const std::string& line : found) why += "\n  " + line;
      return Fail(original, why);
    }
    case Kind::ExpectText: {
      GameObject* target = nullptr;
      if (!object(target)) return Outcome::Failed;
      std::string shown;
      if (!LabelText(target, shown)) return Fail(original, PathOf(target) + " shows no text");
      if (shown.find(step.value) == std::string::npos) return Fail(original, "it shows " + Quoted(shown));
      return Outcome::Passed;
    }
    case Kind::ExpectObject: {
      GameObject* target = nullptr;
      return object(target) ? Outcome::Passed : Outcome::Failed;
    }
    case Kind::ExpectNoObject: {
      // Asks FindPath directly, because the `object` helper would record a failure for the very
      // case this step wants.
      const Found found = FindPath(step.target);
      if (found.object != nullptr) return Fail(original, PathOf(found.object) + " is there");
      if (found.matches.size() > 1) return Fail(original, Ambiguity(step.target, found));
      return Outcome::Passed;
    }
    case Kind::ExpectLog:
      // No mark is passed, unlike `wait log`, which starts from the step before it.
      return log_.Contains(step.target) ? Outcome::Passed : Fail(original, "no such log line");
    case Kind::Repeat:
      // Stores this repeat's index with the frame, time and log size at its start. Tick returns to
      // the step after the repeat on each round, so this runs once per entry and the limit covers
      // all rounds together.
      blocks_.push_back(
          Block{next_, engine::Time::frameCount(), engine::Time::unscaledTime(), log_.Entries().size()});
      return Outcome::Passed;
    case Kind::Until:
      break;  // the runner's loop looks after blocks
  }
  return Fail(original, "unknown step");
}

void ScenarioRunner::BeginStep() {
  startFrame_ = engine::Time::frameCount();
  startTime_ = engine::Time::unscaledTime();
  startWall_ = engine::Time::realtimeAsDouble();
  // `wait log` sees what the step before it caused (a click's line is written while the click lands)
  // but never a line from before that.
  logMark_ = stepLogStart_;
  // Must follow the line above, which saves the old value. If a click begins with 10 log entries
  // and the `wait log` after it with 13, the wait gets a mark of 10 and sees the click's lines. A
  // step between them, even a note, moves the mark to its own start.
  stepLogStart_ = log_.Entries().size();
}

// Must be called before next_ moves on, since it writes to the record of the current step. Times
// are added, not set, so repeated runs add up. The -1 in startFrame_ is how Tick knows that the
// next step still has to begin.
void ScenarioRunner::EndStep(StepRecord::State state) {
  StepRecord& record = records_[next_];
  record.state = state;
  ++record.runs;
  record.seconds += engine::Time::unscaledTime() - startTime_;
  record.wallSeconds += engine::Time::realtimeAsDouble() - startWall_;
  phase_ = 0;
  startFrame_ = -1;
}

void ScenarioRunner::Tick() {
  if (finished_) return;
  // Screens show their errors for a few seconds: a look now and then keeps the last for a failure.
  if (engine::Time::frameCount() % kMessageLookFrames == 0) {
    const std::vector<std::string> shown = OnScreenMessages();
    // Keeps the first message with its frame number. Fail shows it when nothing is left on screen.
    if (!shown.empty()) lastOnScreen_ = "[" + std::to_string(engine::Time::frameCount()) + "] " + shown.front();
  }
  // Steps that pass at once run on in the same frame; a waiting step holds the rest back.
  while (next_ < scenario_.steps.size()) {
    // A step that was pending has its start frame set and keeps it, so its limit counts from its
    // first frame.
    if (startFrame_ < 0) BeginStep();
    // A block ends as soon as its condition holds, whatever step of it is waiting; it fails once its
    // limit has passed. A click or a key in progress is seen through first.
    if (!blocks_.empty() && phase_ == 0) {
      // A copy, because the block is popped below and still used afterwards. This is the innermost
      // block; an outer one gets its turn once this one has ended.
      const Block block = blocks_.back();
      const ScenarioStep& until = scenario_.steps[scenario_.steps[block.repeat].partner];
      ScenarioStep condition = until;
      std::string missing;
      if (!Expand(until.value, condition.value, missing) || !Expand(until.target, condition.target, missing)) {
        // Moves to the until first, so the failure goes into its record and not into that of the
        // step that happened to be waiting.
        next_ = scenario_.steps[block.repeat].partner;
        Fail(until, "no value for ${" + missing + "}");
        EndStep(StepRecord::State::Failed);
        return Finish(true);
      }
      const bool holds = Holds(until.condition, condition, block.logMark, nullptr);
      // If the condition holds in the same look in which the limit runs out, the block passes.
      if (holds || TimedOut(until, block.startFrame, block.startTime)) {
        // The step that was waiting is dropped without an EndStep, so its record stays as its last
        // full run left it. BeginStep below then gives the until a start of its own.
        phase_ = 0;
        startFrame_ = -1;
        next_ = scenario_.steps[block.repeat].partner;
        blocks_.pop_back();
        BeginStep();
        if (!holds) {
          std::string why;
          Holds(until.condition, condition, block.logMark, &why);
          Fail(until, "the block gave up after " + std::to_string(engine::Time::frameCount() - block.startFrame) +
                          " frames: " + why);
          EndStep(StepRecord::State::Failed);
          return Finish(true);
        }
        EndStep(StepRecord::State::Passed);
        ++next_;
        continue;
      }
    }
    const ScenarioStep& step = scenario_.steps[next_];
    if (step.kind == Kind::Until) {
      // The block's steps are done and the condition does not hold yet: go round again, from the next
      // frame so a block of steps that pass at once cannot spin.
      EndStep(StepRecord::State::Passed);
      // With the repeat at 0 and the until at 2, the next step is 1. The repeat itself is not run
      // again, which would push a second block. In a block with no steps this leads back to the
      // until, which then works as a plain wait.
      next_ = step.partner + 1;
      return;
    }
    const Outcome outcome = Run(step);
    // Returns without EndStep on purpose: phase_ and the start values must last until the next
    // frame.
    if (outcome == Outcome::Pending) return;
    if (outcome == Outcome::Failed) {
      EndStep(StepRecord::State::Failed);
      return Finish(true);
    }
    EndStep(StepRecord::State::Passed);
    ++next_;
  }
  Finish(false);
}

// For the end of the player's run: the step in hand is marked failed. Does nothing when the
// scenario has finished or every step is done.
void ScenarioRunner::RunEnded() {
  if (finished_ || next_ >= scenario_.steps.size()) return;
  // The next step may not have begun yet, for example when a block had just gone round; EndStep
  // needs its start values.
  if (startFrame_ < 0) BeginStep();
  Fail(scenario_.steps[next_],
       "the run ended after " + std::to_string(engine::Time::frameCount()) + " frames, before this step was done");
  EndStep(StepRecord::State::Failed);
  // Set directly and not through Finish, which could ask the application to quit although the run
  // is already over.
  finished_ = true;
  LeaveFailureTraces();
}

// Expects Fail to have set the message when `failed` is true. From here on Tick returns at once,
// so the outcome is settled a single time.
void ScenarioRunner::Finish(bool failed) {
  finished_ = true;
  if (failed) {
    // Comes before quitting, while the scenes still stand, and adds its file paths below the first
    // line of the message.
    LeaveFailureTraces();
    // The player prints the whole message; the log keeps its first line.
    engine::Debug::LogDebug("Scenario failed: " + failure_.substr(0, failure_.find('\n')));
    if (options_.quitAtEnd) engine::Application::Quit(kScenarioFailedExitCode);
    return;
  }
  engine::Debug::Log("Scenario " + scenario_.name + ": every step passed.");
  if (options_.quitAtEnd) engine::Application::Quit(0);
}

// Appends to failure_, so the message has to be complete before this runs. An empty folder in the
// options turns the traces off.
void ScenarioRunner::LeaveFailureTraces() {
  if (options_.failureFolder.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(options_.failureFolder, error);
  const std::filesystem::path stem = options_.failureFolder / options_.failureStem;
  const std::string picture = stem.string() + ".failure.png";
  const std::string tree = stem.string() + ".failure.txt";
  // A path is kept only if its file was written, so the message does not point to a picture or
  // tree that is not there. With a stem of login the files are login.failure.png and
  // login.failure.txt.
  if (engine::CaptureScreen(picture)) failurePicture_ = picture;
  engine::Result<void> written = engine::Files::WriteFileAtomic(tree, engine::DumpScenes());
  if (written) failureTree_ = tree;
  if (!failurePicture_.empty()) failure_ += "\n  picture: " + failurePicture_;
  if (!failureTree_.empty()) failure_ += "\n  scene tree: " + failureTree_;
}

}  // namespace player
