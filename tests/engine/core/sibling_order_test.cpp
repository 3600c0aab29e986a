// Sibling order under one parent while children come and go in any order: every read (GetChild,
// GetSiblingIndex, childCount, children, Find) agrees with a plain list kept beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;

namespace {

class SiblingOrder : public testing_support::PlayerTest {
 protected:
  // The model and the hierarchy agree on order, count and every child's index.
  void ExpectMatches(const Transform* parent, const std::vector<Transform*>& model) {
    ASSERT_EQ(parent->childCount(), static_cast<int>(model.size()));
    ASSERT_EQ(parent->children(), model);
    for (int i = 0; i < static_cast<int>(model.size()); ++i) {
      EXPECT_EQ(parent->GetChild(i), model[static_cast<std::size_t>(i)]);
      EXPECT_EQ(model[static_cast<std::size_t>(i)]->GetSiblingIndex(), i);
      EXPECT_EQ(model[static_cast<std::size_t>(i)]->parent(), parent);
    }
  }
};

TEST_F(SiblingOrder, RandomEditsKeepOrderAndIndicesRight) {
  Transform* parent = GameObject::Create("parent")->transform();
  Transform* other = GameObject::Create("other")->transform();
  std::vector<Transform*> model;
  std::vector<Transform*> otherModel;
  std::mt19937 random(7);
  int made = 0;
  auto pick = [&](const std::vector<Transform*>& list) { return static_cast<std::size_t>(random() % list.size()); };
  for (int step = 0; step < 600; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const unsigned op = model.empty() ? 0 : random() % 7;
    if (op <= 1) {  // append
      model.push_back(GameObject::Create("row" + std::to_string(made++), parent)->transform());
    } else if (op <= 3) {  // destroy now, anywhere
      const std::size_t at = pick(model);
      Object::DestroyImmediate(model[at]->gameObject());
      model.erase(model.begin() + static_cast<long>(at));
    } else if (op == 4) {  // move within the parent, out-of-range indices clamped
      const std::size_t at = pick(model);
      Transform* moved = model[at];
      const int to = static_cast<int>(random() % (model.size() + 2)) - 1;
      moved->SetSiblingIndex(to);
      model.erase(model.begin() + static_cast<long>(at));
      const auto clamped = static_cast<std::size_t>(std::clamp(to, 0, static_cast<int>(model.size())));
      model.insert(model.begin() + static_cast<long>(clamped), moved);
    } else if (op == 5) {  // to the other parent and, sometimes, back
      const std::size_t at = pick(model);
      Transform* moved = model[at];
      moved->SetParent(other);
      model.erase(model.begin() + static_cast<long>(at));
      otherModel.push_back(moved);
      if (random() % 2 == 0) {
        const std::size_t back = pick(otherModel);
        otherModel[back]->SetParent(parent);
        model.push_back(otherModel[back]);
        otherModel.erase(otherModel.begin() + static_cast<long>(back));
      }
    } else {  // a read between edits closes the gaps
      EXPECT_EQ(parent->Find(model.front()->gameObject()->name), model.front());
    }
    if (step % 5 == 0) ExpectMatches(parent, model);
  }
  ExpectMatches(parent, model);
  ExpectMatches(other, otherModel);
}

TEST_F(SiblingOrder, ClearingFromTheFrontThenAddingKeepsOrder) {
  Transform* parent = GameObject::Create("parent")->transform();
  std::vector<Transform*> rows;
  for (int i = 0; i < 100; ++i) rows.push_back(GameObject::Create("row", parent)->transform());
  // Destroyed at the end of the frame, one by one, first row first.
  for (int i = 0; i < 90; ++i) Object::Destroy(rows[static_cast<std::size_t>(i)]->gameObject());
  player->Frame();
  std::vector<Transform*> model(rows.begin() + 90, rows.end());
  Transform* added = GameObject::Create("added", parent)->transform();
  model.push_back(added);
  ExpectMatches(parent, model);
  added->SetAsFirstSibling();
  model.pop_back();
  model.insert(model.begin(), added);
  ExpectMatches(parent, model);
}

// A transform replaced by a RectTransform takes its slot, with gaps left in both lists.
TEST_F(SiblingOrder, AReplacedTransformKeepsItsPlaceAndChildren) {
  Transform* parent = GameObject::Create("parent")->transform();
  std::vector<Transform*> model;
  for (int i = 0; i < 4; ++i) model.push_back(GameObject::Create("row", parent)->transform());
  GameObject* replaced = model[2]->gameObject();
  std::vector<Transform*> grandchildren;
  for (int i = 0; i < 3; ++i)
    grandchildren.push_back(GameObject::Create("child", replaced->transform())->transform());
  Object::DestroyImmediate(model[0]->gameObject());
  Object::DestroyImmediate(grandchildren[0]->gameObject());
  model.erase(model.begin());
  grandchildren.erase(grandchildren.begin());
  replaced->AddComponent<RectTransform>();
  model[1] = replaced->transform();
  ExpectMatches(parent, model);
  ExpectMatches(replaced->transform(), grandchildren);
}

}  // namespace
