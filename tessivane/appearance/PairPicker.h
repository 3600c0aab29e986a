#pragma once
// PairPicker: named entries of which the player picks at most two; a third pick is refused with a
// message. Picked names keep their picking order.
//
// Edge cases: Start wires the entries, once; an entry without a button gets no listener and one
// without a marker just has nothing to show.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace tessivane::appearance {

struct PairEntry {
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Component> marker;  // its object is shown while the entry is picked
  std::string name;
};

class PairPicker : public engine::MonoBehaviour {
 public:
  static constexpr std::size_t kMaxPicked = 2;

  std::vector<PairEntry> entries;
  std::vector<std::string> selected;

  void Start() override { WireEntries(); }
  void WireEntries();
  // Unpicks a picked entry, else picks it unless two are picked already.
  void Toggle(const PairEntry& entry);

  std::string First() const { return selected.empty() ? std::string() : selected[0]; }
  std::string Second() const { return selected.size() < 2 ? std::string() : selected[1]; }
  std::vector<std::string> GetSelected() const { return selected; }
};

}  // namespace tessivane::appearance
