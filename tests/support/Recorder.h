/*
 * Appends life-cycle calls to a log held by plain pointer, so recorders that share one log show
 * the order of calls across objects. The log must outlive its recorders, since OnDisable and
 * OnDestroy write to it too.
 */
#pragma once
// A component that records the life-cycle messages it receives, as "name:Message".

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace testing_support {

struct MessageLog {
  std::vector<std::string> entries;
  void Add(const std::string& e) { entries.push_back(e); }
  // Entries containing `what`, in order.
  std::vector<std::string> Only(const std::string& what) const {
    // Matches substrings, so "Update" also returns LateUpdate entries, while ":Update" leaves them
    // out.
    std::vector<std::string> out;
    for (const auto& e : entries)
      if (e.find(what) != std::string::npos) out.push_back(e);
    return out;
  }
};

class Recorder : public engine::MonoBehaviour {
 public:
  // Messages that arrive while this is null are dropped.
  MessageLog* log = nullptr;
  std::string label;
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  void OnApplicationQuit() override { Add("OnApplicationQuit"); }

 private:
  void Add(const char* message) {
    if (log != nullptr) log->Add((label.empty() ? gameObject()->name : label) + ":" + message);
  }
};

}  // namespace testing_support
