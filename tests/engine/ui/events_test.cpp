/*
 * Checks which object under the pointer receives which event, and in what order. PointAt and
 * ClickAt move and press the pointer, the event system raycasts the canvases, and recorder
 * components write what they receive to the fixture's one MessageLog as "object:Event", so an
 * expected list covers order, targets and the absence of further events. HitNames asks the event
 * system for its hits directly. Later tests count raycasts to pin down when hits may be kept from
 * earlier frames and when they must be found anew.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "tests/support/Recorder.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::MessageLog;
using testing_support::UiTest;
using Strings = std::vector<std::string>;

namespace {

// Records the pointer events it receives as "object:Event".
class PointerRecorder : public UIBehaviour,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
 public:
  // Not owned. It has to be set before the first event arrives, since Add uses it unchecked;
  // EventsTest::Record does so right after adding the component.
  MessageLog* log = nullptr;
  void OnPointerEnter(PointerEventData&) override { Add("Enter"); }
  void OnPointerExit(PointerEventData&) override { Add("Exit"); }
  void OnPointerDown(PointerEventData&) override { Add("Down"); }
  void OnPointerUp(PointerEventData&) override { Add("Up"); }
  void OnPointerClick(PointerEventData& e) override {
    // Stored before the entry is logged; it keeps the count of the latest click only.
    clickCount = e.clickCount;
    Add("Click");
  }
  int clickCount = 0;

 private:
  void Add(const std::string& what) { log->Add(gameObject()->name + ":" + what); }
};

// Logs the steps of a drag without the object's name, and the x movement of each Drag as a whole
// number.
class DragRecorder : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  MessageLog* log = nullptr;
  void OnBeginDrag(PointerEventData&) override { log->Add("BeginDrag"); }
  void OnDrag(PointerEventData& e) override { log->Add("Drag " + std::to_string(static_cast<int>(e.delta.x))); }
  void OnEndDrag(PointerEventData&) override { log->Add("EndDrag"); }
};

// Throws from its click handler, to show what a fault does to the other handlers on the same
// object.
class Throwing : public UIBehaviour, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { throw std::runtime_error("handler fault"); }
};

// Holds the log that every recorder of a test shares, so entries from different objects stand in
// the order they arrived.
class EventsTest : public UiTest {
 protected:
  // Takes a component as a handle to its object, adds a recorder there and connects it to the
  // shared log.
  PointerRecorder* Record(Component* on) {
    auto* r = on->gameObject()->AddComponent<PointerRecorder>();
    r->log = &events;
    return r;
  }
  // The names of everything under `point`, topmost first.
  Strings HitNames(Vector2 point) const {
    // Builds its own event data, so the query leaves the mouse's hover state alone and needs no
    // frame.
    PointerEventData data(eventSystem);
    data.position = point;
    std::vector<RaycastResult> hits;
    eventSystem->RaycastAll(data, hits);
    Strings names;
    for (const auto& h : hits) names.push_back(h.gameObject->name);
    return names;
  }
  MessageLog events;
};

TEST_F(EventsTest, HigherSortingOrderCanvasTakesThePointerWhereCanvasesOverlap) {
  Canvas* top = MakeCanvas("Top", 5);
  Record(MakeImage("back", root(), 100, 100, 200, 200));
  Record(MakeImage("front", top->transform(), 150, 150, 200, 200));

  // The images overlap from 150 to 300 on both axes, so (160, 160) lies in both and the canvas
  // order decides.
  PointAt({160, 160});
  ClickAt({160, 160});
  EXPECT_EQ(events.entries, (Strings{"front:Enter", "front:Down", "front:Up", "front:Click"}));

  events.entries.clear();
  PointAt({120, 120});  // only the back image is under the pointer here
  EXPECT_EQ(events.entries, (Strings{"front:Exit", "back:Enter"}));

  events.entries.clear();
  // The root canvas now beats the 5 of the other one. The pointer goes from back at (120, 120) to
  // back at (160, 160), so neither Enter nor Exit appears.
  canvas->sortingOrder = 10;
  ClickAt({160, 160});
  EXPECT_EQ(events.entries, (Strings{"back:Down", "back:Up", "back:Click"})) << "the pointer stayed on back";
}

TEST_F(EventsTest, GroupThatDoesNotBlockLetsThePointerThroughToWhatIsBehind) {
  Canvas* top = MakeCanvas("Top", 5);
  Record(MakeImage("back", root(), 100, 100, 200, 200));
  Image* front = MakeImage("front", top->transform(), 150, 150, 200, 200);
  Record(front);
  auto* group = top->gameObject()->AddComponent<CanvasGroup>();
  // The group sits on the canvas object and so covers everything below it, front included.
  group->blocksRaycasts = false;

  ClickAt({160, 160});
  EXPECT_EQ(events.entries, (Strings{"back:Enter", "back:Down", "back:Up", "back:Click"}));

  // A child group that ignores its parents blocks again.
  events.entries.clear();
  auto* own = front->gameObject()->AddComponent<CanvasGroup>();
  // The group on front now answers for itself, and as blocksRaycasts was not changed there, front
  // takes the pointer again.
  own->ignoreParentGroups = true;
  ClickAt({160, 160});
  EXPECT_EQ(events.entries, (Strings{"back:Exit", "front:Enter", "front:Down", "front:Up", "front:Click"}));
}

TEST_F(EventsTest, WithinACanvasTheLaterSiblingIsOnTopAndNonTargetsAreSkipped) {
  Record(MakeImage("first", root(), 0, 0, 100, 100));
  Image* second = MakeImage("second", root(), 0, 0, 100, 100);
  Record(second);
  ClickAt({50, 50});
  EXPECT_EQ(events.Only("Click"), (Strings{"second:Click"}));

  // Three ways to take an image out of the raycast; each must give the click back to second.
  const struct {
    const char* name;
    void (*hide)(Image*);
  } hidden[] = {
      {"not a raycast target", [](Image* i) { i->raycastTarget = false; }},
      {"disabled", [](Image* i) { i->SetEnabled(false); }},
      {"inactive", [](Image* i) { i->gameObject()->SetActive(false); }},
  };
  for (const auto& h : hidden) {
    SCOPED_TRACE(h.name);
    // Created last, it would be on top, and it has a recorder, so a click that wrongly reached it
    // would show in the log.
    Image* topmost = MakeImage("topmost", root(), 0, 0, 100, 100);
    Record(topmost);
    h.hide(topmost);
    events.entries.clear();
    ClickAt({50, 50});
    EXPECT_EQ(events.Only("Click"), (Strings{"second:Click"}));
    // Removed at once, so that each row starts from the same two images.
    Object::DestroyImmediate(topmost->gameObject());
  }
}

TEST_F(EventsTest, PressBubblesToTheNearestParentHandlerAndEnterReachesEveryAncestor) {
  RectTransform* panel = MakeRect("panel", root(), 0, 0, 300, 300);
  Record(panel);
  RectTransform* row = MakeRect("row", panel, 0, 0, 300, 100);
  Record(row);
  MakeImage("icon", row, 10, 10, 50, 50);  // no handler of its own

  PointAt({20, 20});
  // Enter goes from the innermost handler outwards, while Down, Up and Click below stop at the
  // first handler found, the row.
  EXPECT_EQ(events.entries, (Strings{"row:Enter", "panel:Enter"}));
  events.entries.clear();
  ClickAt({20, 20});
  EXPECT_EQ(events.entries, (Strings{"row:Down", "row:Up", "row:Click"}));

  // Moving to a sibling under the same panel: the panel is neither left nor entered again.
  MakeImage("other", panel, 0, 200, 300, 100);
  events.entries.clear();
  PointAt({20, 250});
  // The image "other" has no recorder, so its own enter leaves no trace; the point of interest is
  // that the panel is absent.
  EXPECT_EQ(events.entries, (Strings{"row:Exit"}));
  events.entries.clear();
  PointAt({1000, 600});
  EXPECT_EQ(events.entries, (Strings{"panel:Exit"}));
}

TEST_F(EventsTest, ClickNeedsReleaseOverWhatWasPressedAndCountsRepeats) {
  Record(MakeImage("a", root(), 0, 0, 100, 100));
  PointerRecorder* b = Record(MakeImage("b", root(), 200, 0, 100, 100));
  PointAt({50, 50});
  InputDriver::PressMouseButton(0);
  player->Frame();
  // Move and release fall in the same frame. The press still ends on a, with Up before Exit, and
  // no one gets a click.
  InputDriver::SetMousePosition({250, 50});
  InputDriver::ReleaseMouseButton(0);
  player->Frame();
  EXPECT_EQ(events.entries, (Strings{"a:Enter", "a:Down", "a:Up", "a:Exit", "b:Enter"}));

  ClickAt({250, 50});
  EXPECT_EQ(b->clickCount, 1);
  ClickAt({250, 50});
  EXPECT_EQ(b->clickCount, 2) << "a few frames apart is a double click";
  // The pause ends the series, so the next click counts as the first again.
  player->RunSeconds(0.5);
  ClickAt({250, 50});
  EXPECT_EQ(b->clickCount, 1);
}

TEST_F(EventsTest, NestedCanvasWithOverrideSortingRisesAboveItsParentsLaterChildren) {
  canvas->sortingOrder = 10;
  GameObject* popupObject = MakeRect("popup", root(), 0, 0, 1280, 720)->gameObject();
  auto* popup = popupObject->AddComponent<Canvas>();  // no raycaster of its own: the root's covers it
  Record(MakeImage("dialog", popupObject->transform(), 0, 0, 100, 100));
  // Covers the dialog completely and comes later in the hierarchy, so it wins until the popup
  // sorts by itself.
  Record(MakeImage("later", root(), 0, 0, 100, 100));

  ClickAt({50, 50});
  EXPECT_EQ(events.Only("Click"), (Strings{"later:Click"}))
      << "without its own sorting the popup draws in hierarchy order";
  popup->overrideSorting = true;
  // One more than the root's 10, which is enough to lift the whole popup above the root's other
  // children.
  popup->sortingOrder = 11;
  events.entries.clear();
  ClickAt({50, 50});
  EXPECT_EQ(events.Only("Click"), (Strings{"dialog:Click"}));
}

TEST_F(EventsTest, PointerOverReportsUiUnderTheMouse) {
  MakeImage("a", root(), 0, 0, 100, 100);
  PointAt({50, 50});
  EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
  PointAt({500, 500});
  EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
}

TEST_F(EventsTest, RaycastAllListsEveryHitTopmostFirst) {
  Canvas* top = MakeCanvas("Top", 2);
  MakeImage("low", root(), 0, 0, 100, 100);
  MakeImage("high", top->transform(), 0, 0, 100, 100);
  MakeImage("low.over", root(), 0, 0, 100, 100);
  // Sorting order is compared across canvases first, and sibling order within a canvas after that,
  // so "high" leads although "low.over" was made later.
  EXPECT_EQ(HitNames({10, 10}), (Strings{"high", "low.over", "low"}));
}

// The raycast keeps its walk of the canvas between frames: every change of the UI after one
// raycast shows in the next.
TEST_F(EventsTest, RaycastsFollowChangesOfTheUiBetweenCalls) {
  Image* a = MakeImage("a", root(), 0, 0, 100, 100);
  RectTransform* panel = MakeRect("panel", root(), 0, 0, 100, 100);
  MakeImage("b", panel, 0, 0, 100, 100);
  // Besides checking the start, this first raycast fills whatever is kept between calls; without
  // it the first step would test nothing.
  ASSERT_EQ(HitNames({10, 10}), (Strings{"b", "a"}));
  struct Step {
    std::function<void()> change;
    Strings hits;
  };
  // Each step works on the state left by the one before, so the steps cannot be reordered or
  // removed singly. For example, c is made above b inside the panel, while a, moved last in the
  // first step, stays above both.
  const std::vector<Step> steps = {
      {[&] { a->transform()->SetAsLastSibling(); }, {"a", "b"}},
      {[&] { MakeImage("c", panel, 0, 0, 50, 50); }, {"a", "c", "b"}},
      {[&] { panel->gameObject()->SetActive(false); }, {"a"}},
      {[&] { panel->gameObject()->SetActive(true); }, {"a", "c", "b"}},
      {[&] { a->raycastTarget = false; }, {"c", "b"}},
      {[&] { Object::DestroyImmediate(GameObject::Find("c")); }, {"b"}},
      {[&] {
         // The panel now starts at x 200, so its children no longer cover (10, 10), and a stopped
         // being a target earlier.
         panel->SetAnchoredPosition({200, 0});
       },
       Strings{}},
      {[&] {
         // The panel becomes a canvas with its own raycaster, and b must be listed exactly once,
         // not by both raycasters.
         panel->gameObject()->AddComponent<Canvas>();
         panel->gameObject()->AddComponent<GraphicRaycaster>();
         panel->SetAnchoredPosition({0, 0});
       },
       {"b"}},
      {[&] { MakeRect("label", panel, 0, 0, 20, 20)->gameObject()->AddComponent<CanvasRichText>(); },
       {"label", "b"}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].change();
    EXPECT_EQ(HitNames({10, 10}), steps[i].hits) << "step " << i;
  }
}

TEST_F(EventsTest, DragStartsPastTheThresholdAndEndsOnRelease) {
  auto* drag = MakeImage("handle", root(), 0, 0, 200, 200)->gameObject()->AddComponent<DragRecorder>();
  drag->log = &events;
  InputDriver::SetMousePosition({50, 50});
  InputDriver::PressMouseButton(0);
  player->Frame();
  InputDriver::SetMousePosition({55, 50});  // under the 10 pixel threshold
  player->Frame();
  EXPECT_TRUE(events.entries.empty());
  InputDriver::SetMousePosition({70, 50});
  player->Frame();
  InputDriver::ReleaseMouseButton(0);
  player->Frame();
  // The press was at 50, but the first Drag carries 70 - 55 = 15, the movement since the last
  // frame. BeginDrag and that first Drag come in the same frame.
  EXPECT_EQ(events.entries, (Strings{"BeginDrag", "Drag 15", "EndDrag"}));
}

TEST_F(EventsTest, FaultyHandlerIsLoggedAndTheOthersStillRun) {
  Image* target = MakeImage("target", root(), 0, 0, 100, 100);
  // Added before the recorder, so the fault happens on an object that still has a handler left to
  // call.
  target->gameObject()->AddComponent<Throwing>();
  Record(target);
  ClickAt({50, 50});
  EXPECT_EQ(events.Only("Click"), (Strings{"target:Click"}));
  EXPECT_TRUE(log.Contains(LogType::Exception, "handler fault"));
}

TEST_F(EventsTest, EventTriggerRaisesItsEntriesInOrder) {
  auto* trigger = MakeImage("label", root(), 0, 0, 100, 100)->gameObject()->AddComponent<EventTrigger>();
  Strings seen;
  trigger->Add(EventTriggerType::PointerEnter).AddListener([&](BaseEventData&) { seen.push_back("enter"); });
  trigger->Add(EventTriggerType::PointerExit).AddListener([&](BaseEventData&) { seen.push_back("exit"); });
  trigger->Add(EventTriggerType::PointerClick).AddListener([&](BaseEventData&) { seen.push_back("click"); });
  ClickAt({50, 50});
  PointAt({500, 500});
  // The order follows what the pointer did, not the order of the Add calls, where exit came before
  // click.
  EXPECT_EQ(seen, (Strings{"enter", "click", "exit"}));
}

// Each change is made with the pointer resting where it was, and one frame follows.
TEST_F(EventsTest, ChangesUnderAStillPointerGiveTheirEnterAndExitTheNextFrame) {
  RectTransform* panel = MakeRect("panel", root(), 0, 0, 1280, 720);
  Image* image = MakeImage("button", panel, 0, 0, 100, 100);
  auto* button = image->gameObject()->AddComponent<Button>();
  Record(image);
  // Hidden at first, so that placing the pointer logs nothing and the first step is what brings
  // the button under it.
  image->gameObject()->SetActive(false);
  PointAt({50, 50});
  player->RunFrames(2);
  ASSERT_TRUE(events.entries.empty());
  RectTransform* rect = image->rectTransform();
  // Set by one step and destroyed by a later one; the steps reach it by reference.
  Image* cover = nullptr;
  // A canvas drawn over the first, under an object of its own, with a badge off to the side.
  GameObject* holder = GameObject::Create("holder");
  Canvas* top = MakeCanvas("Top", 5);
  top->transform()->SetParent(holder->transform(), false);
  Image* badge = MakeImage("badge", top->transform(), 400, 400, 100, 100);
  Record(badge);
  auto* group = holder->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  // Switched off until its step comes, because an enabled group that does not block would hide the
  // badge from the pointer.
  group->SetEnabled(false);
  // The member events is the list expected after one change; events.entries in the loop below is
  // what was recorded.
  struct Step {
    std::function<void()> change;
    Strings events;
  };
  const std::vector<Step> steps = {
      {[&] { image->gameObject()->SetActive(true); }, {"button:Enter"}},
      {[&] { image->SetEnabled(false); }, {"button:Exit"}},
      {[&] { image->SetEnabled(true); }, {"button:Enter"}},
      // The rectangle shrinks about its pivot, which does not move.
      {[&] {
         // At 40 x 40 the rectangle no longer reaches the pointer at (50, 50).
         rect->SetSizeDelta({40, 40});
       },
       {"button:Exit"}},
      {[&] {
         rect->SetSizeDelta({100, 100});
       },
       {"button:Enter"}},
      {[&] {
         rect->SetAnchoredPosition({200, 0});
       },
       {"button:Exit"}},
      // Its parent moves, taking it along.
      {[&] {
         // The button's left edge lands on 200 - 150 = 50, right under the pointer, and counts as
         // inside.
         panel->SetAnchoredPosition({-150, 0});
       },
       {"button:Enter"}},
      {[&] {
         panel->SetAnchoredPosition({0, 0});
       },
       {"button:Exit"}},
      {[&] {
         rect->SetAnchoredPosition({0, 0});
       },
       {"button:Enter"}},
      {[&] { Record(cover = MakeImage("cover", panel, 0, 0, 100, 100)); }, {"button:Exit", "cover:Enter"}},
      {[&] { cover->transform()->SetAsFirstSibling(); }, {"cover:Exit", "button:Enter"}},
      {[&] { Object::DestroyImmediate(cover->gameObject()); }, {}},
      {[&] { canvas->SetEnabled(false); }, {"button:Exit"}},
      {[&] { canvas->SetEnabled(true); }, {"button:Enter"}},
      // A widget on the other canvas moves over and away while the first keeps its hits.
      {[&] {
         // The badge's canvas sorts at 5, so it covers the button as soon as it arrives, and the
         // button's exit is logged before the badge's enter.
         badge->rectTransform()->SetAnchoredPosition({0, 0});
       },
       {"button:Exit", "badge:Enter"}},
      // Hidden, it hears no exit.
      {[&] { holder->SetActive(false); }, {"button:Enter"}},
      {[&] { holder->SetActive(true); }, {"button:Exit", "badge:Enter"}},
      // A group above the other canvas switched on lets the pointer through it.
      {[&] { group->SetEnabled(true); }, {"badge:Exit", "button:Enter"}},
      {[&] { group->SetEnabled(false); }, {"button:Exit", "badge:Enter"}},
      {[&] {
         badge->rectTransform()->SetAnchoredPosition({400, 400});
       },
       {"badge:Exit", "button:Enter"}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Cleared before each change, so the list holds only what this change and its one frame
    // produced.
    events.entries.clear();
    steps[i].change();
    player->Frame();
    EXPECT_EQ(events.entries, steps[i].events) << "step " << i;
  }
  // The last step brought the pointer back over the button, and its state must agree with the
  // events.
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
}

// Counts the raycasts the event system asks of it; it hits nothing.
class CountingRaycaster : public BaseRaycaster {
 public:
  int raycasts = 0;
  void Raycast(const PointerEventData&, std::vector<RaycastResult>&) override { ++raycasts; }
  Camera* eventCamera() const override { return nullptr; }
};

TEST_F(EventsTest, AStillPointerOnAStillScreenIsNotRaycastAgainButAPressIs) {
  Image* back = MakeImage("back", root(), 0, 0, 100, 100);
  Record(back);
  Image* front = MakeImage("front", root(), 0, 0, 100, 100);
  Record(front);
  MakeRect("label", root(), 0, 0, 100, 20)->gameObject()->AddComponent<CanvasRichText>()->SetText("a label");
  // Stands on an object of its own, outside the canvases, and sees each round of raycasts without
  // altering the result.
  auto* counter = GameObject::Create("counter")->AddComponent<CountingRaycaster>();
  PointAt({50, 50});
  player->RunFrames(2);
  // The baseline is taken after two more frames, once the new widgets and the label's first layout
  // are done.
  const int settled = counter->raycasts;
  player->RunFrames(5);
  EXPECT_EQ(counter->raycasts, settled) << "nothing moved, so nothing is raycast";

  // A plain field changed alone: a press still lands on what is there now.
  events.entries.clear();
  front->raycastTarget = false;
  InputDriver::Click(0);
  player->RunFrames(2);
  // The press is raycast at once, so Down already goes to back; the hover catches up afterwards
  // with front's Exit and back's Enter.
  EXPECT_EQ(events.entries, (Strings{"back:Down", "front:Exit", "back:Enter", "back:Up", "back:Click"}));
  EXPECT_GT(counter->raycasts, settled);
}

// Counts and then raycasts as usual, so its canvas keeps its real hits while the calls are
// observed.
class CountingGraphicRaycaster : public GraphicRaycaster {
 public:
  int raycasts = 0;
  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override {
    ++raycasts;
    GraphicRaycaster::Raycast(data, results);
  }
};

TEST_F(EventsTest, AWidgetMovingOnOneCanvasRaycastsThatCanvasAlone) {
  GameObject* still = GameObject::Create("Still");
  still->AddComponent<RectTransform>();
  // Sorted at 5 and holding the card under the pointer, this canvas supplies the hit that must
  // survive movement elsewhere.
  still->AddComponent<Canvas>()->sortingOrder = 5;
  auto* counter = still->AddComponent<CountingGraphicRaycaster>();
  Record(MakeImage("card", still->transform(), 0, 0, 100, 100));
  RectTransform* wobble = MakeRect("wobble", root(), 500, 500, 20, 20);
  wobble->gameObject()->AddComponent<Image>();
  RectTransform* dot = MakeRect("dot", still->transform(), 500, 300, 20, 20);
  dot->gameObject()->AddComponent<Image>();
  PointAt({50, 50});
  player->RunFrames(2);
  ASSERT_EQ(events.entries, (Strings{"card:Enter"}));

  const int settled = counter->raycasts;
  for (int i = 0; i < 5; ++i) {
    wobble->SetAnchoredPosition({500.0f + static_cast<float>(i), 500});
    player->Frame();
  }
  EXPECT_EQ(counter->raycasts, settled) << "a widget on another canvas moved";
  for (int i = 0; i < 3; ++i) {
    // Starts at 501 because the dot already stands at 500: each of the three frames then brings a
    // real move and exactly one raycast.
    dot->SetAnchoredPosition({501.0f + static_cast<float>(i), 300});
    player->Frame();
  }
  EXPECT_EQ(counter->raycasts, settled + 3) << "a widget on its own canvas moved";
  // The hit on the card is kept through the frames without a raycast, so the pointer still counts
  // as over the UI and the card is not entered twice.
  EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
  EXPECT_EQ(events.entries, (Strings{"card:Enter"}));
}

TEST_F(EventsTest, ButtonClicksOnlyWhileInteractable) {
  Image* image = MakeImage("button", root(), 0, 0, 100, 100);
  auto* button = image->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  ClickAt({50, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(eventSystem->currentSelectedGameObject(), button->gameObject()) << "a click selects the button";

  button->SetInteractable(false);
  EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr) << "a disabled button gives up the selection";
  // The pointer still hits the image, but the disabled button does not turn the click into
  // onClick.
  ClickAt({50, 50});
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(true);
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  // The button's own flag is on again, so from here on only the group above it can block the
  // click.
  group->interactable = false;
  ClickAt({50, 50});
  EXPECT_EQ(clicks, 1) << "a group that is not interactable turns its buttons off";
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
  EXPECT_EQ(image->tintColor(), button->colors.disabledColor);
  EXPECT_EQ(image->color(), Color::white()) << "the tint never touches the image's own colour";
}

}  // namespace
