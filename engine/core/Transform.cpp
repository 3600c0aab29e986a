/*
 * Keeps each object's local position, rotation and scale, and derives world values by walking up
 * the parent chain on demand. Changes to local values go through Moved(), which bumps one counter
 * shared by all transforms, so a change anywhere makes cached world values stale everywhere, and
 * then dates the change up the chain. World setters convert into the parent's space and hand over
 * to the local setters. The child list may hold gaps after a detach, so code that needs sibling
 * positions compacts it first. Hierarchy edits set parent_ before calling Moved(), because the
 * dating walk follows that link.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyStamp.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"

namespace engine {

void detail::TransformChanged(Transform* t) noexcept {
  const std::uint64_t now = ChangeEpochValue();
  SceneChanged();
  // Ancestors get just the subtree date, so a reader can tell a transform that changed itself from
  // one with a changed descendant.
  t->ownChangeAt_ = now;
  // A transform already dated this epoch had everything above it dated with it. A re-parent can break
  // that until the next mark, but it moves the hierarchy stamp, so that mark raycasts everything anyway.
  for (; t != nullptr && t->subtreeChangeAt_ != now; t = t->parent_) t->subtreeChangeAt_ = now;
}

Transform::~Transform() = default;

void Transform::DestroyNow() { detail::Lifecycle::DestroyComponentNow(this); }

// Closes the gaps in place and keeps sibling order: [A, null, B] becomes [A, B] with B's slot
// going from 2 to 1. It is const because readers trigger it; the fields it touches are mutable.
void Transform::CompactChildren() const {
  std::size_t out = 0;
  for (Transform* child : children_) {
    if (child == nullptr) continue;
    child->siblingSlot_ = static_cast<int32_t>(out);
    children_[out++] = child;
  }
  children_.resize(out);
  childHoles_ = 0;
}

void Transform::AttachChild(Transform* child, int index) {
  index = std::clamp(index, 0, childCount());
  // Appending may leave earlier gaps alone, since a slot counts gaps. A long list can thus grow
  // without a compaction per child.
  if (index == childCount() && childHoles_ * 2 <= children_.size()) {
    child->siblingSlot_ = static_cast<int32_t>(children_.size());
    children_.push_back(child);
  } else {
    // `index` counts live children while insert() counts entries, so the gaps must go first. With
    // [A, null, B] and index 1, the child has to land between A and B.
    if (childHoles_ > 0) CompactChildren();
    children_.insert(children_.begin() + index, child);
    for (std::size_t i = static_cast<std::size_t>(index); i < children_.size(); ++i)
      children_[i]->siblingSlot_ = static_cast<int32_t>(i);
  }
  child->parent_ = this;
  child->Moved();
  detail::HierarchyChanged();
}

void Transform::DetachChild(Transform* child) {
  const auto slot = static_cast<std::size_t>(child->siblingSlot_);
  // The slot is believed only if it really holds this child; otherwise the list is left as it is
  // and just the child's own links are cleared.
  if (child->siblingSlot_ >= 0 && slot < children_.size() && children_[slot] == child) {
    children_[slot] = nullptr;
    ++childHoles_;
    // Gaps at the end are dropped at once, so removing children from last to first leaves none
    // behind.
    while (!children_.empty() && children_.back() == nullptr) {
      children_.pop_back();
      --childHoles_;
    }
    // Compacting only when gaps outnumber live children spreads its cost over many removals. Of 5
    // children, removing slots 0 and 1 leaves the gaps (4 > 5 fails); removing slot 2 makes it 6 >
    // 5 and compacts.
    if (childHoles_ * 2 > children_.size()) CompactChildren();
  }
  child->siblingSlot_ = -1;
  child->parent_ = nullptr;
  child->Moved();
  // The child has no parent by now, so its own Moved() no longer reaches the old chain, which has
  // to be dated separately.
  detail::TransformChanged(this);
  detail::HierarchyChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // The walk starts at newParent itself, so parenting a transform to itself is refused too. A
  // cycle would make every walk up the chain endless.
  for (const Transform* t = newParent; t != nullptr; t = t->parent_) {
    if (t == this) {
      Debug::LogError("SetParent would make a transform its own ancestor; ignored.", this);
      return;
    }
  }
  GameObject* go = gameObject();
  // World values and the scene must be read while the old parent is still linked; after the detach
  // they would come out relative to nothing.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  Scene* scene = go->scene();
  if (parent_ != nullptr) {
    parent_->DetachChild(this);
  } else if (go->scene_ != nullptr) {
    SceneAccess::RemoveRoot(*go->scene_, go);
  }
  // A root holds its scene in scene_ and is listed there; a parented object has scene_ null.
  go->scene_ = nullptr;
  if (newParent != nullptr) {
    newParent->AttachChild(this, newParent->childCount());
  } else {
    go->scene_ = scene;
    if (scene != nullptr) SceneAccess::AddRoot(*scene, go);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Undoes the parent's scale per axis: world scale 6 under a parent scale of 2 gives local 3.
    // An axis where the parent's scale is 0 gets 0 instead of a division by zero.
    const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1, 1, 1);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localScale_ = Vector3(safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                          safeDiv(worldScale.z, parentScale.z));
    // localScale_ was written directly, without SetLocalScale, so the caches must be made stale by
    // hand.
    Moved();
  }
  OnTransformParentChanged();
  go->UpdateActiveInHierarchy();  // it now inherits the new parent's active state
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Debug::LogError("Transform child out of bounds", this);
    return nullptr;
  }
  return children()[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) {
    Scene* scene = gameObject()->scene_;
    if (scene == nullptr) return 0;
    const auto& roots = scene->GetRootGameObjects();
    // A linear search, as roots keep no slot of their own. An object absent from the list would
    // yield the list's size.
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
  }
  // Slots count gaps, so they equal the sibling index only after compaction.
  if (parent_->childHoles_ > 0) parent_->CompactChildren();
  return siblingSlot_;
}

void Transform::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  if (parent_->childHoles_ > 0) parent_->CompactChildren();
  auto& siblings = parent_->children_;
  // Read after the compaction, which may have changed it.
  const int from = siblingSlot_;
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  // Rotating shifts just the entries between the two places. In [A, B, C, D], moving A to 2 gives
  // [B, C, A, D], and moving D to 1 gives [A, D, B, C]; only that span needs new slots.
  if (from < to)
    std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
  else if (to < from)
    std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
  for (int i = std::min(from, to); i <= std::max(from, to); ++i)
    siblings[static_cast<std::size_t>(i)]->siblingSlot_ = i;
  detail::HierarchyChanged();
}

void Transform::SetAsLastSibling() {
  // One past the end on purpose; SetSiblingIndex clamps it to the last place.
  if (parent_ != nullptr) SetSiblingIndex(parent_->childCount());
}

// A transform counts as a child of itself, and a null `other` gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == other) return true;
  return false;
}

// Takes the first child with a matching name at each level and does not backtrack: with two
// children "a", "a/b" fails if only the second has a "b". An empty path yields nullptr, not this
// transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->children()) {
      if (child->gameObject()->name == part) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
  // `auto` makes a copy, which is needed because each SetParent call edits children_ during the
  // loop.
  auto detached = children();
  for (Transform* child : detached) child->SetParent(nullptr, true);
}

void Transform::SetLocalPosition(const Vector3& value) {
  // Setting what is there already (a layout or a follower each frame) moves nothing; a rectangle
  // still takes its anchored position from it, which a re-parent relies on.
  if (value.x != localPosition_.x || value.y != localPosition_.y || value.z != localPosition_.z) {
    localPosition_ = value;
    Moved();
  }
  OnLocalChanged();
}
void Transform::SetLocalRotation(const Quaternion& value) {
  // The comparison is exact and per component, so a quaternion and its negation count as different
  // although they turn the same way.
  if (value.x != localRotation_.x || value.y != localRotation_.y || value.z != localRotation_.z ||
      value.w != localRotation_.w) {
    localRotation_ = value;
    Moved();
  }
  OnLocalChanged();
}
void Transform::SetLocalScale(const Vector3& value) {
  if (value.x != localScale_.x || value.y != localScale_.y || value.z != localScale_.z) {
    localScale_ = value;
    Moved();
  }
  OnLocalChanged();
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

Transform::WorldCache& Transform::Cache() const {
  // New stamps are 0 while moves_ starts at 1, so a fresh cache reads as stale and is filled
  // before use.
  if (!world_) world_ = std::make_unique<WorldCache>();
  return *world_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  WorldCache& cache = Cache();
  // The recursion fills the parent's cache too, so siblings asked later reuse it until something
  // moves. If moves_ goes from 7 to 8, a matrix stamped 7 is rebuilt, even when the moved
  // transform is unrelated.
  if (cache.worldAt != moves_) {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    cache.localToWorld = parent_ ? parent_->localToWorldMatrix() * local : local;
    cache.worldAt = moves_;
  }
  return cache.localToWorld;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  WorldCache& cache = Cache();
  if (cache.inverseAt != moves_) {
    cache.worldToLocal = localToWorldMatrix().inverse();
    cache.inverseAt = moves_;
  }
  return cache.worldToLocal;
}

// Needs the parent's matrix only, so asking for a position does not allocate this transform's own
// cache.
Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& value) {
  SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(value) : value);
}

Quaternion Transform::rotation() const {
  WorldCache& cache = Cache();
  if (cache.rotationAt != moves_) {
    // Composed from rotations instead of being taken out of the matrix, so scale does not distort
    // it.
    cache.rotation = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    cache.rotationAt = moves_;
  }
  return cache.rotation;
}

void Transform::SetRotation(const Quaternion& value) {
  // World rotation is parent * local, so the local one is the parent's inverse * world, in that
  // order.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value);
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
  SetPosition(p);
  SetRotation(r);
}

// Multiplies scales per axis and ignores rotation, so 3 under 2 reads 6; a rotated child under an
// uneven scale gets an approximation. Not cached: each call walks the chain.
Vector3 Transform::lossyScale() const {
  if (parent_ == nullptr) return localScale_;
  return Vector3::Scale(parent_->lossyScale(), localScale_);
}

Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }
Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
  return localToWorldMatrix().MultiplyPoint3x4(point);
}
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  return worldToLocalMatrix().MultiplyPoint3x4(point);
}
// Directions are turned but not scaled or moved, so they keep their length; TransformVector below
// applies scale as well.
Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return Quaternion::Inverse(rotation()) * direction;
}
Vector3 Transform::TransformVector(const Vector3& vector) const {
  return localToWorldMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, bool relativeToSelf) {
  // The offset is turned into world space but not scaled, so it is a world distance in both modes.
  SetPosition(position() + (relativeToSelf ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool relativeToSelf) {
  const Quaternion delta = Quaternion::Euler(eulerDegrees);
  if (relativeToSelf) {
    // Multiplying on the right turns about the transform's own axes; on the left, as below, about
    // the world's.
    SetLocalRotation(localRotation_ * delta);
  } else {
    SetRotation(delta * rotation());
  }
}

}  // namespace engine
