#include "engine/text/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void TextMesh::Awake() {
  if (gameObject()->GetComponent<Renderer>() == nullptr) gameObject()->AddComponent<MeshRenderer>();
}

}  // namespace engine
