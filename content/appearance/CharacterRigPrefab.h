#pragma once
// The animated character as a prefab: a root with the CharacterRig and an Animator, and one "Body"
// object holding every renderer of the character (so layer A's parent gives the whole part list).
// Back to front: layer B, flat renderers 1 to 4, the figure, flat renderers 5 to 20, the part set,
// then layer A. Each layer renderer draws outside its own mask, so a layer without a mask shows whole.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::appearance {

inline constexpr std::string_view kCharacterRigPrefab = "Appearance/CharacterRig";

engine::GameObject* BuildCharacterRig(engine::Transform* parent);

void RegisterCharacterRig();

}  // namespace content::appearance
