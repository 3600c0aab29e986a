#include "tessivane/appearance/RowLookHelpers.h"

#include "tessivane/appearance/LookCatalog.h"

namespace tessivane::appearance {

using namespace engine;

bool DrawPlainItem(LayeredDisplay& display, std::string_view key, const Ref<RichText>& amountLabel) {
  core::ItemIconAsset* asset = LookCatalog::ItemIcon(key);
  if (asset == nullptr) return false;
  // Placed at the origin whatever the prefab or an earlier item left there.
  display.DrawSpriteLayer(asset->sprite, Vector3(kPlainItemScale, kPlainItemScale, 1.0f), 0.0f, Vector2::zero());
  if (display.iconRenderer) display.iconRenderer->color = Color::white();
  if (amountLabel) amountLabel->SetColor(asset->GetColour());
  return true;
}

}  // namespace tessivane::appearance
