// The screen check of a busy 1920 x 1080 frame: a shop screen of two lists (40 rows, 42 buttons in all),
// a description panel, a header and a popup over one list (about 3,000 visible glyphs), drawn once; the
// check then reads that picture and the canvases. Goal: a tenth of a 60 Hz frame
// (1.67 ms), judged on the median of five repetitions.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/check/ScreenCheck.h"
#include "engine/render/Capture.h"
#include "engine/render/Screen.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// The layout in BuildBusyScreen is written for this size: the columns end at x = 1880 and the
// header hangs from kHeight, so a smaller size would cut the screen and change what is measured.
constexpr int kWidth = 1920, kHeight = 1080;

// Both anchors and the pivot sit at the parent's lower left corner, so (x, y) is the offset of the
// child's own lower left corner, y grows upwards, and the size delta is the full size. Parents
// must exist first.
RectTransform* Rect(const std::string& name, Transform* parent, float x, float y, float w, float h) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({w, h});
  rt->SetAnchoredPosition({x, y});
  return rt;
}

Image* Panel(const std::string& name, Transform* parent, float x, float y, float w, float h, Color colour) {
  auto* image = Rect(name, parent, x, y, w, h)->gameObject()->AddComponent<Image>();
  image->SetColor(colour);
  return image;
}

// Wrapping is off so that each label stays one line whatever its width; w and h set the rectangle,
// not the line breaks.
CanvasRichText* Label(Transform* parent, float x, float y, float w, float h, const std::string& text, float size) {
  auto* label = Rect("Label", parent, x, y, w, h)->gameObject()->AddComponent<CanvasRichText>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetEnableWordWrapping(false);
  return label;
}

// A shop screen at its busiest: two lists of 20 rows (a name, a price and a buy button each), a
// description panel beside them, a header and a confirmation popup over one of the lists.
void BuildBusyScreen() {
  GameObject* es = GameObject::Create("EventSystem");
  es->AddComponent<EventSystem>();
  es->AddComponent<StandaloneInputModule>();
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<GraphicRaycaster>();
  Transform* root = canvasObject->transform();
  // Siblings are made back to front: the backdrop first, the popup last.
  Panel("Backdrop", root, 0, 0, kWidth, kHeight, Color(0.08f, 0.09f, 0.12f, 1));
  Image* header = Panel("Header", root, 0, kHeight - 90, kWidth, 90, Color(0.15f, 0.2f, 0.3f, 1));
  Label(header->transform(), 40, 20, 1200, 50, "Armoury - choose what to wear into the next battle", 36);
  for (int side = 0; side < 2; ++side) {
    // Side 0 spans x 40 to 640 and side 1 spans 660 to 1260, which leaves a gap of 20 before the
    // next column.
    Image* list = Panel(side == 0 ? "Shop" : "Bag", root, 40 + side * 620.0f, 60, 600, 900,
                        Color(0.12f, 0.13f, 0.18f, 1));
    for (int i = 0; i < 20; ++i) {
      // Rows are 40 high at a pitch of 44; the last (i = 19) starts at 846 and ends at 886, inside
      // the list's 900.
      Image* row = Panel("Row", list->transform(), 10, 10 + i * 44.0f, 580, 40, Color(0.16f, 0.18f, 0.24f, 1));
      Label(row->transform(), 10, 4, 300, 32, "Linen coat of the river farms " + std::to_string(i + 1), 18);
      Label(row->transform(), 320, 4, 120, 32, std::to_string(120 + 15 * i) + " coins", 18);
      Image* buy = Panel("Buy", row->transform(), 470, 4, 100, 32, Color(0.2f, 0.45f, 0.3f, 1));
      buy->gameObject()->AddComponent<Button>()->targetGraphic = Ref<Graphic>(buy);
      Label(buy->transform(), 6, 2, 88, 28, "Buy", 18);
    }
  }
  Image* notes = Panel("Description", root, 1280, 60, 600, 900, Color(0.12f, 0.13f, 0.18f, 1));
  // The last line starts at 20 + 21 * 39 = 839, so all 40 fit the panel's height.
  for (int line = 0; line < 40; ++line)
    Label(notes->transform(), 20, 20 + 21.0f * line, 560, 20,
          "Woven from the linen of the river farms; light, cool.", 15);
  // Covers x 160 to 760 and y 340 to 740. A Shop button's lower edge is at 60 + 10 + 44 * i + 4,
  // so those of rows i = 7 to 14 lie wholly under the popup and those of rows 6 and 15 partly. It
  // also reaches 100 into the Bag, short of its buttons.
  Image* popup = Panel("Popup", root, 160, 340, 600, 400, Color(0.2f, 0.2f, 0.25f, 1));
  Label(popup->transform(), 30, 300, 540, 60, "Buy the linen coat for 120 coins?", 28);
  for (int k = 0; k < 2; ++k) {
    Image* answer = Panel(k == 0 ? "Yes" : "No", popup->transform(), 60 + 280.0f * k, 40, 200, 60,
                          Color(0.2f, 0.5f, 0.3f, 1));
    answer->gameObject()->AddComponent<Button>()->targetGraphic = Ref<Graphic>(answer);
    Label(answer->transform(), 10, 10, 180, 40, k == 0 ? "Buy" : "Keep", 28);
  }
}

// Setup, frames and drawing all happen before the timed loop, and the counters are gathered after
// it, so the time is that of CheckScreen alone, including the vector it returns.
void BM_CheckBusyScreen(benchmark::State& state) {
  PlayerOptions options;
  options.resourcesFolder = content::ResourcesFolder();
  Player player(options);
  Screen::SetResolution(kWidth, kHeight, false);
  BuildBusyScreen();
  player.Frame();
  player.Frame();
  int width = 0, height = 0;
  // DrawScreen fills in width and height. The check is handed a bare pointer to these pixels, so
  // the vector must outlive the loop.
  const std::vector<Color32> pixels = detail::DrawScreen(width, height);
  std::size_t findings = 0;
  for (auto _ : state) {
    const std::vector<ScreenFinding> found = CheckScreen({pixels.data(), width, height});
    findings = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  // Counts only characters marked visible, which leaves the spaces out.
  int glyphs = 0;
  for (RichText* label : detail::EnabledLabels())
    for (const CharacterInfo& c : label->textInfo().characterInfo) glyphs += c.isVisible ? 1 : 0;
  state.counters["glyphs"] = glyphs;
  state.counters["findings"] = static_cast<double>(findings);
  state.counters["controls"] = static_cast<double>(FindObjectsOfType<Button>().size());
}
BENCHMARK(BM_CheckBusyScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Debug::SetEcho(false);
  // The limit is in milliseconds: 1000 / 60 is one frame, and a tenth of it is 1000 / 600, about
  // 1.67.
  return bench_support::RunWithRatios(argc, argv, {}, {},
                                      {{"screen check of a busy 1920x1080 frame (goal: a tenth of a 60 Hz frame)",
                                        "BM_CheckBusyScreen", "", 1000.0 / 600.0}});
}
