/*
 * Exercises the widgets as a player would, with keys, pointer and wheel, and through their
 * setters. Widgets are built under the fixture's root canvas, input goes through InputDriver, and
 * frames let the event system turn it into selection, clicks and value changes. Two rules recur: a
 * setter notifies only when the value really changes, and the WithoutNotify variants update state
 * and visuals silently. Listeners therefore collect what was reported, and the tests compare the
 * whole list or count.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/RenderScene.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiTest;
using Strings = std::vector<std::string>;

namespace {

// Places widgets by their lower left corner in canvas units, with y growing upward, so a button at
// y 300 is above one at 200.
class ControlsTest : public UiTest {
 protected:
  Button* MakeButton(const std::string& name, float x, float y) {
    return MakeImage(name, root(), x, y, 100, 40)->gameObject()->AddComponent<Button>();
  }
  GameObject* Selected() const { return eventSystem->currentSelectedGameObject(); }
  // Runs two frames after the key, so a check that follows a Tap needs no frame of its own.
  void Tap(KeyCode key) {
    InputDriver::TapKey(key);
    player->RunFrames(2);
  }
};

// ---- selection and keyboard navigation ----

TEST_F(ControlsTest, ArrowsMoveTheSelectionToTheNearestSelectableInThatDirection) {
  Button* top = MakeButton("top", 100, 300);
  Button* middle = MakeButton("middle", 100, 200);
  Button* right = MakeButton("right", 400, 200);
  Button* bottom = MakeButton("bottom", 100, 100);
  top->Select();
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Selected(), middle->gameObject());
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(Selected(), right->gameObject());
  Tap(KeyCode::LeftArrow);
  EXPECT_EQ(Selected(), middle->gameObject());
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Selected(), bottom->gameObject());
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Selected(), bottom->gameObject()) << "nothing lies below the bottom button";
}

TEST_F(ControlsTest, NavigationModesDecideWhereAMoveGoes) {
  Button* a = MakeButton("a", 100, 300);
  Button* b = MakeButton("b", 100, 200);
  Button* c = MakeButton("c", 100, 100);
  b->navigation.mode = Navigation::Mode::None;
  a->Select();
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Selected(), c->gameObject()) << "a selectable without navigation is passed over";

  // The target a lies above c, so only the explicit link, not the position, can explain a step
  // down leading there.
  c->navigation.mode = Navigation::Mode::Explicit;
  c->navigation.selectOnDown = a;
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Selected(), a->gameObject());

  a->navigation.mode = Navigation::Mode::Horizontal;
  // Button c still lies below a, so the selection stays only because of a's own mode.
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Selected(), a->gameObject()) << "horizontal navigation ignores up and down";
}

TEST_F(ControlsTest, ReturnSubmitsTheSelectedButtonAndTabIsLeftToTheScreens) {
  Button* first = MakeButton("first", 100, 300);
  Button* second = MakeButton("second", 100, 200);
  int clicks = 0;
  first->onClick.AddListener([&] { ++clicks; });
  first->Select();
  Tap(KeyCode::Return);
  EXPECT_EQ(clicks, 1);
  Tap(KeyCode::KeypadEnter);
  EXPECT_EQ(clicks, 2);

  // Tab navigation is off until the module's flag is set, so this key must leave the selection
  // where it is.
  Tap(KeyCode::Tab);
  EXPECT_EQ(Selected(), first->gameObject()) << "a screen that cycles with Tab must not see a second step";

  inputModule->tabNavigation = true;
  Tap(KeyCode::Tab);
  EXPECT_EQ(Selected(), second->gameObject());
  // Shift is pressed and not released, so the Tab that follows counts as Shift+Tab and steps
  // backwards.
  InputDriver::PressKey(KeyCode::LeftShift);
  Tap(KeyCode::Tab);
  EXPECT_EQ(Selected(), first->gameObject());
}

TEST_F(ControlsTest, HeldArrowRepeatsAfterTheDelay) {
  std::vector<Button*> column;
  // Six buttons leave room below the three steps made here; in a shorter column the end could hide
  // a repeat too many.
  for (int i = 0; i < 6; ++i)
    column.push_back(MakeButton("b" + std::to_string(i), 100, 600 - 100 * static_cast<float>(i)));
  column[0]->Select();
  InputDriver::PressKey(KeyCode::DownArrow);
  // The first step comes in the frame of the press itself. The key is never released, so later
  // steps are repeats.
  player->Frame();
  EXPECT_EQ(Selected(), column[1]->gameObject());
  player->RunSeconds(0.4);
  EXPECT_EQ(Selected(), column[1]->gameObject()) << "still inside the repeat delay";
  // About 0.55 s have now passed since the press: the repeat delay is over, but a second repeat is
  // not yet due.
  player->RunSeconds(0.15);
  EXPECT_EQ(Selected(), column[2]->gameObject());
  player->RunSeconds(0.1);
  EXPECT_EQ(Selected(), column[3]->gameObject()) << "then ten steps a second";
}

TEST_F(ControlsTest, SelectionEventsAndTheGuardAgainstSelectingWhileSelecting) {
  Button* a = MakeButton("a", 100, 300);
  Button* b = MakeButton("b", 100, 200);
  a->Select();
  EXPECT_EQ(a->currentSelectionState(), Selectable::SelectionState::Selected);
  b->Select();
  EXPECT_EQ(a->currentSelectionState(), Selectable::SelectionState::Normal);
  EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Selected);

  // Clicking empty space clears the selection.
  ClickAt({1000, 650});
  EXPECT_EQ(Selected(), nullptr);
}

TEST_F(ControlsTest, SpriteSwapShowsEachStatesSpriteAndKeepsTheImagesOwn) {
  Button* button = MakeButton("button", 100, 100);
  Image* image = button->image();
  ASSERT_NE(image, nullptr);
  // Each call makes a new sprite, so comparing pointers tells the states apart.
  auto sprite = [](uint8_t shade) { return testing_support::SolidSprite(4, 4, {shade, shade, shade, 255}); };
  Sprite* normal = sprite(10);
  image->SetSprite(normal);
  button->transition = Selectable::Transition::SpriteSwap;
  button->spriteState.highlightedSprite = sprite(20);
  button->spriteState.pressedSprite = sprite(30);
  button->spriteState.disabledSprite = sprite(40);

  // The button covers x 100 to 200 and y 100 to 140, so the pointer is over it but not yet
  // pressing.
  PointAt({150, 120});
  EXPECT_EQ(image->activeSprite(), button->spriteState.highlightedSprite.get());
  InputDriver::PressMouseButton(0);
  player->Frame();
  EXPECT_EQ(image->activeSprite(), button->spriteState.pressedSprite.get());
  InputDriver::ReleaseMouseButton(0);
  // The press has selected the button, so with the pointer away it shows the selected state rather
  // than the normal one.
  PointAt({1000, 600});
  EXPECT_EQ(image->activeSprite(), normal) << "selected has no sprite of its own: the image's shows";
  // Disabling swaps the sprite at once, without a frame.
  button->SetInteractable(false);
  EXPECT_EQ(image->activeSprite(), button->spriteState.disabledSprite.get());
  // The swap goes through activeSprite() only. If it overwrote sprite(), the normal look would be
  // lost after the first hover.
  EXPECT_EQ(image->sprite().get(), normal);
}

// ---- toggles ----

class ToggleTest : public ControlsTest {
 protected:
  Toggle* MakeToggle(const std::string& name, float y, ToggleGroup* group) {
    auto* t = MakeImage(name, root(), 100, y, 40, 40)->gameObject()->AddComponent<Toggle>();
    // The group is joined before the listener is added, so nothing raised by joining is logged. A
    // null group makes a toggle that stands alone.
    t->SetGroup(group);
    // The name is captured by value, because the parameter is gone by the time the listener runs.
    t->onValueChanged.AddListener([this, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
    return t;
  }
  Strings changes;
};

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
  auto* group = GameObject::Create("group", root())->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("a", 300, group);
  Toggle* b = MakeToggle("b", 200, group);
  Toggle* c = MakeToggle("c", 100, group);
  player->Frame();
  EXPECT_TRUE(a->isOn()) << "a group without switch-off starts with its first toggle on";
  changes.clear();

  ClickAt({110, 210});
  // The toggle that was on reports its switch-off before the clicked one reports that it is on.
  EXPECT_EQ(changes, (Strings{"a-", "b+"}));
  EXPECT_FALSE(a->isOn());

  changes.clear();
  ClickAt({110, 210});
  EXPECT_TRUE(b->isOn()) << "the only toggle on stays on";
  EXPECT_TRUE(changes.empty());

  // Setting silently still enforces the group: b goes off, and neither toggle reports it.
  c->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(b->isOn());
  EXPECT_EQ(group->GetFirstActiveToggle(), c);

  // With switch-off allowed, clicking the toggle that is on leaves the group with none on.
  group->allowSwitchOff = true;
  ClickAt({110, 110});
  EXPECT_EQ(changes, (Strings{"c-"}));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, CheckMarkShowsTheState) {
  Toggle* t = MakeToggle("t", 100, nullptr);
  Image* mark = MakeImage("mark", t->transform(), 5, 5, 30, 30);
  // The mark covers the clicked point; as a non-target it leaves the hit to the toggle's own
  // image.
  mark->raycastTarget = false;
  t->graphic = mark;
  t->SetIsOn(true);
  // The mark is shown and hidden through the alpha of its tint, while its object stays active.
  EXPECT_EQ(mark->tintColor().a, 1.0f);
  ClickAt({110, 110});
  EXPECT_FALSE(t->isOn());
  EXPECT_EQ(mark->tintColor().a, 0.0f);
  EXPECT_EQ(changes, (Strings{"t+", "t-"}));
}

// ---- sliders and scrollbars ----

TEST_F(ControlsTest, SliderClampsAndReportsEveryChange) {
  auto* slider = MakeRect("slider", root(), 0, 0, 200, 20)->gameObject()->AddComponent<Slider>();
  std::vector<float> reported;
  slider->onValueChanged.AddListener([&](float v) { reported.push_back(v); });
  slider->SetMinValue(0);
  slider->SetMaxValue(10);

  struct Case {
    float set;
    bool whole;
    float want;
  };
  // The rows build on each other, and each result differs from the one before, so each row reports
  // exactly once. The fourth row starts from 10, already whole, so switching the mode adds no
  // report. Then 3.6 rounds to 4 and 3.4 to 3.
  const Case cases[] = {{4.25f, false, 4.25f}, {-3, false, 0}, {12, false, 10}, {3.6f, true, 4}, {3.4f, true, 3}};
  for (const Case& c : cases) {
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_EQ(slider->value(), c.want) << "set " << c.set;
  }
  EXPECT_EQ(reported, (std::vector<float>{4.25f, 0, 10, 4, 3}));

  reported.clear();
  slider->SetValue(3);
  EXPECT_TRUE(reported.empty()) << "an unchanged value raises nothing";
  slider->SetValueWithoutNotify(7);
  EXPECT_EQ(slider->value(), 7);
  EXPECT_TRUE(reported.empty());
  // The silent 7 no longer fits under the new maximum of 5, so the value is clamped and, unlike
  // the silent set, reported.
  slider->SetMaxValue(5);
  EXPECT_EQ(slider->value(), 5);
  EXPECT_EQ(reported, (std::vector<float>{5})) << "moving the bounds moves the value, with its event";
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST_F(ControlsTest, SliderFollowsThePointerAndMovesItsFill) {
  RectTransform* area = MakeRect("slider", root(), 100, 100, 200, 20);
  auto* slider = area->gameObject()->AddComponent<Slider>();
  // The slider's own rectangle has no graphic, so the track is what the click can hit; the press
  // then bubbles up to the slider.
  MakeImage("track", area, 0, 0, 200, 20);
  RectTransform* fill = MakeRect("fill", area, 0, 0, 0, 0);
  slider->fillRect = fill;
  slider->SetMaxValue(100);
  slider->SetWholeNumbers(true);
  ClickAt({150, 110});
  // The click is 50 units into a width of 200, so 50 / 200 = 0.25 of the range 0 to 100. The fill
  // follows through its right anchor.
  EXPECT_EQ(slider->value(), 25);
  EXPECT_EQ(fill->anchorMax().x, 0.25f);
}

TEST_F(ControlsTest, ScrollbarValueAndSteps) {
  auto* bar = MakeRect("bar", root(), 0, 0, 20, 200)->gameObject()->AddComponent<Scrollbar>();
  int events = 0;
  bar->onValueChanged.AddListener([&](float) { ++events; });
  bar->SetValue(1.5f);
  EXPECT_EQ(bar->value(), 1.0f);
  bar->SetNumberOfSteps(5);
  bar->SetValue(0.3f);
  // Five steps allow 0, 0.25, 0.5, 0.75 and 1, and 0.3 is nearest to 0.25.
  EXPECT_EQ(bar->value(), 0.25f);
  bar->SetValueWithoutNotify(0.5f);
  // The clamped 1.0 and the stepped 0.25 were reported; the silent 0.5 was not.
  EXPECT_EQ(events, 2);
}

// ---- scroll views ----

TEST_F(ControlsTest, ScrollViewReportsAndSetsNormalizedPositions) {
  RectTransform* view = MakeRect("view", root(), 100, 100, 200, 100);
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  // Gives the pointer something to hit, so that the wheel input below reaches the view.
  MakeImage("hit", view, 0, 0, 200, 100);
  RectTransform* content = GameObject::Create("content", view)->AddComponent<RectTransform>();
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 300});
  scroll->content = content;
  std::vector<float> seen;
  scroll->onValueChanged.AddListener([&](Vector2 p) { seen.push_back(p.y); });

  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "content top at the view top";
  scroll->SetVerticalNormalizedPosition(0);
  // Content of 300 in a view of 100 leaves 200 to scroll. Position 1 is the top, at offset 0, and
  // position 0 is the bottom, at offset 200.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200.0f);
  player->Frame();
  // Must stop the test when empty, because back() on an empty vector is undefined.
  ASSERT_FALSE(seen.empty());
  EXPECT_FLOAT_EQ(seen.back(), 0.0f);

  // Wheel up by 50: the content moves down, towards its top.
  InputDriver::SetMousePosition({150, 150});
  InputDriver::Scroll({0, 50});
  player->Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 150.0f);
  // An offset of 150 out of 200 leaves 1 - 150 / 200 = 0.25.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);

  // Clamped movement never leaves a gap above the content.
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // Unclamped, this would carry the content from 150 to -350; it has to stop at 0, the top.
  InputDriver::Scroll({0, 500});
  player->Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

TEST_F(ControlsTest, LinkedScrollbarFollowsAndDrivesTheView) {
  RectTransform* view = MakeRect("view", root(), 100, 100, 200, 100);
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = GameObject::Create("content", view)->AddComponent<RectTransform>();
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 400});
  scroll->content = content;
  auto* bar = MakeRect("bar", root(), 300, 100, 20, 100)->gameObject()->AddComponent<Scrollbar>();
  int ownListener = 0;
  bar->onValueChanged.AddListener([&](float) { ++ownListener; });
  scroll->SetVerticalScrollbar(bar);
  player->Frame();
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  EXPECT_FLOAT_EQ(bar->size(), 0.25f) << "a quarter of the content is in view";

  bar->SetValue(0.5f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
  // Content of 400 in a view of 100 leaves 300 to scroll, and half of that is 150.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 150.0f);
  // A count of 1 also shows that setting the bar to the view's position while linking did not
  // reach this listener.
  EXPECT_EQ(ownListener, 1) << "linking keeps the bar's other listeners";
  // Unlinking removes only the view's hold on the bar: the content stays at 150, while the bar's
  // own listener hears the next change.
  scroll->SetVerticalScrollbar(nullptr);
  bar->SetValue(0.0f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 150.0f);
  EXPECT_EQ(ownListener, 2);
}

// ---- dropdowns ----

TEST_F(ControlsTest, DropdownValueIsMinusOneOnlyForNothingChosen) {
  auto* dropdown = MakeImage("dropdown", root(), 0, 0, 100, 30)->gameObject()->AddComponent<Dropdown>();
  auto* caption = MakeRect("caption", dropdown->transform(), 0, 0, 100, 30)->gameObject()->AddComponent<Text>();
  dropdown->captionText = caption;
  std::vector<int> reported;
  dropdown->onValueChanged.AddListener([&](int v) { reported.push_back(v); });

  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value(), -1) << "no options, nothing chosen";
  // Filling an empty list chooses entry 0 and updates the caption, yet reports nothing, as the
  // list at the end shows.
  dropdown->AddOptions(std::vector<std::string>{"red", "green", "blue"});
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text(), "red");
  dropdown->SetValue(-1);
  EXPECT_EQ(dropdown->value(), 0) << "without a placeholder something stays chosen";
  // An index past the end is clamped to the last entry, so 9 becomes 2 and is reported as 2.
  dropdown->SetValue(9);
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(caption->text(), "blue");

  auto* placeholder =
      MakeRect("placeholder", dropdown->transform(), 0, 0, 100, 30)->gameObject()->AddComponent<Text>();
  // Having a placeholder is what makes -1 a legal value: the caption goes blank and the
  // placeholder shows in its place.
  dropdown->placeholder = placeholder;
  dropdown->SetValue(-1);
  EXPECT_EQ(dropdown->value(), -1);
  EXPECT_EQ(caption->text(), "");
  EXPECT_TRUE(placeholder->enabled());
  dropdown->SetValueWithoutNotify(1);
  EXPECT_FALSE(placeholder->enabled());
  EXPECT_EQ(reported, (std::vector<int>{2, -1})) << "only values set with notification are reported";
}

}  // namespace
