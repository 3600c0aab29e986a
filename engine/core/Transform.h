#pragma once
// Transform: position, rotation and scale of a game object, and its place in the hierarchy.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/HierarchyStamp.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;
namespace detail {
void ReplaceTransform(GameObject* object, std::unique_ptr<Transform> replacement);
// Dates a change to `t` (or to what sits on its object) that may move what a pointer is over: `t`
// changed itself, and the subtree of `t` and of each transform above it changed.
void TransformChanged(Transform* t) noexcept;
}  // namespace detail

class Transform : public Component {
 public:
  ~Transform() override;

  Transform* parent() const noexcept { return parent_; }
  // The change epochs (HierarchyStamp.h) of this transform's own last change and of the last one
  // anywhere in its subtree, itself included.
  std::uint64_t ownChangeAt() const noexcept { return ownChangeAt_; }
  std::uint64_t subtreeChangeAt() const noexcept { return subtreeChangeAt_; }
  // Re-parents (nullptr: to the root of the object's scene). With `worldPositionStays` the world
  // position, rotation and scale are kept; otherwise the local values are.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root() const;
  const std::vector<Transform*>& children() const {
    if (childHoles_ > 0) CompactChildren();
    return children_;
  }
  int childCount() const noexcept { return static_cast<int>(children_.size() - childHoles_); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;
  // A descendant by path of child names, "a/b/c"; nullptr when missing. Inactive children count.
  Transform* Find(std::string_view path) const;
  void DetachChildren();

  Vector3 localPosition() const noexcept { return localPosition_; }
  void SetLocalPosition(const Vector3& value);
  Quaternion localRotation() const noexcept { return localRotation_; }
  void SetLocalRotation(const Quaternion& value);
  Vector3 localScale() const noexcept { return localScale_; }
  void SetLocalScale(const Vector3& value);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  void SetPosition(const Vector3& value);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& value);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& degrees);
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Vector3 right() const;
  Vector3 up() const;
  Vector3 forward() const;

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const;
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  Vector3 TransformVector(const Vector3& vector) const;
  void Translate(const Vector3& translation, bool relativeToSelf = true);
  void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);

 protected:
  void DestroyNow() override;
  // Hook for subclasses (RectTransform) whose layout depends on the parent.
  virtual void OnTransformParentChanged() {}
  virtual void OnLocalChanged() {}
  // Called on a replacement transform (AddComponent<RectTransform>) once it has taken over its object.
  virtual void OnTransformReplaced() {}

 private:
  friend class GameObject;
  friend class detail::Lifecycle;
  friend void detail::ReplaceTransform(GameObject*, std::unique_ptr<Transform>);
  friend void detail::TransformChanged(Transform*) noexcept;
  void AttachChild(Transform* child, int index);
  void DetachChild(Transform* child);
  void CompactChildren() const;
  // Any change of any transform's place: the cached world values below are good while it stays.
  void Moved() noexcept {
    ++moves_;
    detail::TransformChanged(this);
  }
  static inline std::uint64_t moves_ = 1;

  Transform* parent_ = nullptr;
  // A detached child leaves a gap (nullptr) that the next read closes, so clearing many rows under
  // one parent stays linear; each child knows its slot here, gaps included.
  mutable std::vector<Transform*> children_;
  mutable std::size_t childHoles_ = 0;
  mutable int32_t siblingSlot_ = -1;
  std::uint64_t ownChangeAt_ = 0;
  std::uint64_t subtreeChangeAt_ = 0;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_{1, 1, 1};
  // A frame's raycasts ask every graphic for its world matrix, most of them under one parent chain.
  // Made on first use, so transforms never asked (rows of a long list) stay small.
  struct WorldCache {
    std::uint64_t worldAt = 0;
    std::uint64_t inverseAt = 0;
    std::uint64_t rotationAt = 0;
    Matrix4x4 localToWorld;
    Matrix4x4 worldToLocal;
    Quaternion rotation;
  };
  WorldCache& Cache() const;
  mutable std::unique_ptr<WorldCache> world_;
};

}  // namespace engine
