/*
 * Waking hooks the mesh into world text drawing and adds a MeshRenderer only when no Renderer of
 * any kind is present.
 */
#include "engine/text/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/TextDrawing.h"

namespace engine {

void TextMesh::Awake() {
  detail::RegisterWorldTextDrawing();
  detail::AddAwakeTextMesh(this);
  if (gameObject()->GetComponent<Renderer>() == nullptr) gameObject()->AddComponent<MeshRenderer>();
}

}  // namespace engine
