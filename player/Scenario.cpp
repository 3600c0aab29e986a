#include "player/Scenario.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputDriver.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileDialog.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichInputField.h"
#include "engine/ui/Text.h"

namespace player {
namespace {

using engine::GameObject;
using engine::KeyCode;
using Kind = ScenarioStep::Kind;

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

bool Number(const std::string& word, float& value) {
  const char* end = word.data() + word.size();
  auto [at, error] = std::from_chars(word.data(), end, value);
  return error == std::errc() && at == end && value >= 0;
}

bool Count(const std::string& word, int& value) {
  const char* end = word.data() + word.size();
  auto [at, error] = std::from_chars(word.data(), end, value);
  return error == std::errc() && at == end && value >= 0;
}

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
    static const std::array<std::string, 26> letters = [] {
      std::array<std::string, 26> out;
      for (int i = 0; i < 26; ++i) out[i] = std::string(1, static_cast<char>('A' + i));
      return out;
    }();
    for (int i = 0; i < 26; ++i)
      table.emplace_back(letters[i], static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i));
    return table;
  }();
  return names;
}

// Reads "within N frames" / "within S seconds" from words[at...]; false with `why` when malformed.
bool Limit(const std::vector<std::string>& words, std::size_t at, ScenarioStep& step, std::string& why) {
  if (words.size() == at) return true;
  if (words.size() != at + 3 || words[at] != "within") {
    why = "expected nothing more, or \"within N frames\" or \"within S seconds\"";
    return false;
  }
  return words[at + 2] == "frames"    ? Count(words[at + 1], step.frames) && (step.seconds = false, true)
         : words[at + 2] == "seconds" ? Number(words[at + 1], step.duration) && (step.seconds = true, true)
                                      : (why = "a limit is in frames or seconds", false);
}

bool ParseLine(const std::vector<std::string>& w, ScenarioStep& step, std::string& why) {
  auto words = [&](std::size_t n, const char* form) {
    if (w.size() == n) return true;
    why = std::string("expected: ") + form;
    return false;
  };
  const std::string& verb = w[0];
  if (verb == "wait") {
    if (w.size() < 2) return (why = "wait for what: scene, object, log, text, frames or seconds", false);
    const std::string& what = w[1];
    if (what == "frames") {
      step.kind = Kind::WaitFrames;
      if (!words(3, "wait frames N")) return false;
      if (!Count(w[2], step.frames)) return (why = "not a frame count: " + w[2], false);
      return true;
    }
    if (what == "seconds") {
      step.kind = Kind::WaitSeconds;
      if (!words(3, "wait seconds S")) return false;
      if (!Number(w[2], step.duration)) return (why = "not a number of seconds: " + w[2], false);
      step.seconds = true;
      return true;
    }
    std::size_t limitAt = 3;
    if (what == "scene")
      step.kind = Kind::WaitScene;
    else if (what == "object")
      step.kind = Kind::WaitObject;
    else if (what == "log")
      step.kind = Kind::WaitLog;
    else if (what == "text")
      step.kind = Kind::WaitText, limitAt = 4;
    else
      return (why = "wait for what: scene, object, log, text, frames or seconds", false);
    if (w.size() < limitAt)
      return (why = "wait " + what + " needs " + (limitAt == 4 ? "a path and a text" : "what to wait for"), false);
    step.target = w[2];
    if (limitAt == 4) step.value = w[3];
    return Limit(w, limitAt, step, why);
  }
  if (verb == "load") return step.kind = Kind::Load, words(2, "load SCENE") && (step.target = w[1], true);
  if (verb == "click") return step.kind = Kind::Click, words(2, "click PATH") && (step.target = w[1], true);
  if (verb == "capture") return step.kind = Kind::Capture, words(2, "capture FILE") && (step.target = w[1], true);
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
    if (w.size() >= 2 && w[1] == "object")
      return step.kind = Kind::ExpectObject, words(3, "expect object PATH") && (step.target = w[2], true);
    if (w.size() >= 2 && w[1] == "log")
      return step.kind = Kind::ExpectLog, words(3, "expect log TEXT") && (step.target = w[2], true);
    return (why = "expect what: text, object or log", false);
  }
  why = "no step named " + verb;
  return false;
}

// "Name[2]" -> ("Name", 2); a plain name is the first.
std::pair<std::string, int> Segment(const std::string& segment) {
  if (segment.size() > 3 && segment.back() == ']') {
    const std::size_t open = segment.rfind('[');
    int index = 0;
    if (open != std::string::npos && Count(segment.substr(open + 1, segment.size() - open - 2), index) &&
        index >= 1)
      return {segment.substr(0, open), index};
  }
  return {segment, 1};
}

GameObject* FindPath(const std::string& path) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  for (std::size_t at; (at = path.find('/', start)) != std::string::npos; start = at + 1)
    segments.push_back(path.substr(start, at - start));
  segments.push_back(path.substr(start));
  if (segments.size() == 1 && Segment(segments[0]).second == 1) return GameObject::Find(segments[0]);
  std::vector<GameObject*> level;
  for (GameObject* go : engine::detail::AllGameObjects(false))
    if (go->transform()->parent() == nullptr) level.push_back(go);
  GameObject* found = nullptr;
  for (const std::string& raw : segments) {
    const auto [name, index] = Segment(raw);
    found = nullptr;
    int seen = 0;
    for (GameObject* go : level)
      if (go->activeInHierarchy() && go->name == name && ++seen == index) {
        found = go;
        break;
      }
    if (found == nullptr) return nullptr;
    level.clear();
    for (engine::Transform* child : found->transform()->children()) level.push_back(child->gameObject());
  }
  return found;
}

// Where a pointer over the object's centre is, in screen pixels.
bool ScreenPoint(GameObject* object, engine::Vector2& point) {
  if (auto* rt = dynamic_cast<engine::RectTransform*>(object->transform())) {
    std::array<engine::Vector3, 4> corners;
    rt->GetWorldCorners(corners);
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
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
    return screen.z > 0;
  }
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return false;
  engine::Vector3 centre = object->transform()->position();
  if (auto* renderer = object->GetComponent<engine::Renderer>()) centre = renderer->bounds().center;
  const engine::Vector3 screen = camera->WorldToScreenPoint(centre);
  point = engine::Vector2(screen.x, screen.y);
  return screen.z > 0;
}

// The text the object shows: its own label's or input field's, else the first label below it.
bool LabelText(GameObject* object, std::string& text) {
  // As the field shows it: a password stays masked.
  if (auto* field = object->GetComponent<engine::RichInputField>()) return text = field->displayText(), true;
  if (auto* rich = object->GetComponent<engine::RichText>()) return text = std::string(rich->text()), true;
  if (auto* plain = object->GetComponent<engine::Text>()) return text = plain->text(), true;
  for (engine::Transform* child : object->transform()->children())
    if (child->gameObject()->activeInHierarchy() && LabelText(child->gameObject(), text)) return true;
  return false;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

engine::Result<Scenario> ParseScenario(std::string_view text, const std::string& name) {
  Scenario scenario;
  scenario.name = name;
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    start = end + 1;
    std::vector<std::string> words;
    std::string why;
    if (!Words(line, words, why)) return engine::Fail(name + ":" + std::to_string(number) + ": " + why);
    if (words.empty()) continue;
    ScenarioStep step;
    step.line = number;
    step.source = std::string(line.substr(line.find_first_not_of(" \t")));
    if (!ParseLine(words, step, why)) return engine::Fail(name + ":" + std::to_string(number) + ": " + why);
    scenario.steps.push_back(std::move(step));
  }
  return scenario;
}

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
}

void ScenarioRunner::Attach(engine::Player& player) {
  player.AddFrameHook(engine::FramePhase::AfterFrame, [this] { Tick(); });
}

bool ScenarioRunner::TimedOut(const ScenarioStep& step) const {
  if (step.seconds) return engine::Time::unscaledTime() - startTime_ >= step.duration;
  return engine::Time::frameCount() - startFrame_ >= step.frames;
}

ScenarioRunner::Outcome ScenarioRunner::Fail(const ScenarioStep& step, const std::string& why) {
  failure_ = scenario_.name + ":" + std::to_string(step.line) + ": " + step.source + ": " + why;
  return Outcome::Failed;
}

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

ScenarioRunner::Outcome ScenarioRunner::Run(const ScenarioStep& original) {
  // Variables are filled in as the step runs; `original.source` keeps them unfilled for messages.
  ScenarioStep step = original;
  std::string missing;
  if (!Expand(original.value, step.value, missing) || !Expand(original.target, step.target, missing))
    return Fail(original, "no value for ${" + missing + "}");
  auto waitFor = [&](bool met, const std::string& what) {
    if (met) return Outcome::Passed;
    return TimedOut(step) ? Fail(step, "timed out waiting for " + what) : Outcome::Pending;
  };
  switch (step.kind) {
    case Kind::WaitScene:
      return waitFor(engine::SceneManager::GetActiveScene().name == step.target, "the scene");
    case Kind::WaitObject:
      return waitFor(FindPath(step.target) != nullptr, "the object");
    case Kind::WaitLog:
      return waitFor(log_.Contains(step.target), "the log line");
    case Kind::WaitText: {
      GameObject* object = FindPath(step.target);
      std::string shown;
      return waitFor(object != nullptr && LabelText(object, shown) && shown.find(step.value) != std::string::npos,
                     "the text");
    }
    case Kind::WaitFrames:
    case Kind::WaitSeconds:
      return TimedOut(step) ? Outcome::Passed : Outcome::Pending;
    case Kind::Load:
      options_.loadScene(step.target);
      return Outcome::Passed;
    case Kind::Click:
    case Kind::Type: {
      // Phase 0 moves the pointer, 1 presses (released the frame after), 2 and 3 let the click land.
      if (phase_ == 0) {
        GameObject* object = FindPath(step.target);
        if (object == nullptr) return Fail(step, "no active object at " + Quoted(step.target));
        engine::Vector2 point;
        if (!ScreenPoint(object, point)) return Fail(step, "the object is not on the screen");
        engine::InputDriver::SetMousePosition(point);
      } else if (phase_ == 1) {
        engine::InputDriver::Click();
      } else if (phase_ == 3) {
        if (step.kind == Kind::Click) return Outcome::Passed;
        engine::InputDriver::TypeText(step.value);
      } else if (phase_ == 4) {
        return Outcome::Passed;
      }
      ++phase_;
      return Outcome::Pending;
    }
    case Kind::Key:
      if (phase_ == 0) {
        engine::InputDriver::TapKey(step.key);
      } else if (phase_ == 2) {
        return Outcome::Passed;
      }
      ++phase_;
      return Outcome::Pending;
    case Kind::Send: {
      GameObject* object = FindPath(step.target);
      if (object == nullptr) return Fail(step, "no active object at " + Quoted(step.target));
      return object->SendMessage(step.value) ? Outcome::Passed
                                             : Fail(step, "nothing there takes " + Quoted(step.value));
    }
    case Kind::Choose:
    case Kind::CancelDialog: {
      if (!engine::FileDialog::IsOpen())
        return TimedOut(step) ? Fail(step, "timed out waiting for a file dialog") : Outcome::Pending;
      if (step.kind == Kind::CancelDialog) {
        engine::FileDialog::Cancel();
        return Outcome::Passed;
      }
      return engine::FileDialog::Choose(step.target) ? Outcome::Passed
                                                     : Fail(step, "the dialog does not take that file");
    }
    case Kind::Capture:
      return engine::CaptureScreen(step.target) ? Outcome::Passed : Fail(step, "the picture was not written");
    case Kind::ExpectText: {
      GameObject* object = FindPath(step.target);
      if (object == nullptr) return Fail(step, "no active object at " + Quoted(step.target));
      std::string shown;
      if (!LabelText(object, shown)) return Fail(step, "the object shows no text");
      if (shown.find(step.value) == std::string::npos) return Fail(step, "it shows " + Quoted(shown));
      return Outcome::Passed;
    }
    case Kind::ExpectObject:
      return FindPath(step.target) != nullptr ? Outcome::Passed : Fail(step, "no active object there");
    case Kind::ExpectLog:
      return log_.Contains(step.target) ? Outcome::Passed : Fail(step, "no such log line");
  }
  return Fail(step, "unknown step");
}

void ScenarioRunner::Tick() {
  if (finished_) return;
  // Steps that pass at once run on in the same frame; a waiting step holds the rest back.
  while (next_ < scenario_.steps.size()) {
    const ScenarioStep& step = scenario_.steps[next_];
    if (phase_ == 0 && startFrame_ < 0) {
      startFrame_ = engine::Time::frameCount();
      startTime_ = engine::Time::unscaledTime();
    }
    const Outcome outcome = Run(step);
    if (outcome == Outcome::Pending) return;
    if (outcome == Outcome::Failed) {
      finished_ = true;
      engine::Debug::LogError("Scenario failed: " + failure_);
      std::fprintf(stderr, "tessivane: scenario failed: %s\n", failure_.c_str());
      engine::Application::Quit(kScenarioFailedExitCode);
      return;
    }
    ++next_;
    phase_ = 0;
    startFrame_ = -1;
  }
  finished_ = true;
  engine::Debug::Log("Scenario " + scenario_.name + ": every step passed.");
  engine::Application::Quit(0);
}

}  // namespace player
