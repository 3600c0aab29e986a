#include "tessivane/appearance/RowLookHelpers.h"

#include "engine/platform/TextCase.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/LookCatalog.h"
#include "tessivane/core/PlayerDataStore.h"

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

std::string RowVariantText() {
  const core::PlayerDataStore* store = core::PlayerDataStore::Instance.get();
  if (store == nullptr || store->variantText.empty()) return std::string(core::kLookVariantFirst);
  return TextCase::ToLower(store->variantText);
}

std::string RowItemName(const core::LookAsset& asset) {
  if (const auto* variant = dynamic_cast<const core::VariantSpriteAsset*>(&asset))
    return variant->GetName(RowVariantText());
  return asset.displayName;
}

std::string RowItemDescription(const core::LookAsset& asset) {
  if (const auto* variant = dynamic_cast<const core::VariantSpriteAsset*>(&asset))
    return variant->GetDescription(RowVariantText());
  return asset.description;
}

}  // namespace tessivane::appearance
