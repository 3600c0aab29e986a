/*
 * Builds sprites from three sources: direct calls, picture files and JSON assets. All of them pass
 * through MakeOrExplain, which checks the arguments and returns either a sprite or the reason
 * there is none. Sprite::Make logs that reason, while the loaders throw it as an exception. A
 * picture is handled in two steps, DecodePng without engine objects and then LoadPng, which makes
 * the texture and the sprite over it.
 */
#include "engine/render/Sprite.h"

#include <any>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Image.h"

namespace engine {

// Sprite's fields are private; the maker fills them after its checks.
struct SpriteMaker {
  // Stores its arguments without checking them, so MakeOrExplain has to come first; bounds()
  // divides by the scale set here.
  static std::unique_ptr<Sprite> Make(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                      Vector4 border) {
    auto sprite = std::make_unique<Sprite>();
    sprite->border_ = border;
    sprite->texture_ = Ref<Texture2D>(texture);
    sprite->rect_ = rect;
    // The pivot arrives as a fraction of the rect and is stored in pixels: (0.5, 0) on a 64x32
    // rect becomes (32, 0). Values outside 0..1 are allowed and put the pivot outside the rect.
    sprite->pivot_ = Vector2(pivot.x * rect.width, pivot.y * rect.height);
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    return sprite;
  }
};

namespace {

std::unique_ptr<Sprite> MakeOrExplain(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                      Vector4 border, std::string& error) {
  if (!IsAlive(texture)) {
    error = "there is no texture";
    return nullptr;
  }
  // Written as "not greater than zero" so that NaN, which fails every comparison, is refused too.
  if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
    error = "pixels per unit must be positive";
    return nullptr;
  }
  // The same negated form rejects NaN in the rect. Touching the texture's far edge is allowed: in
  // a 64-pixel-wide texture, x 32 with width 32 passes and width 33 does not.
  if (!(rect.width > 0.0f && rect.height > 0.0f && rect.x >= 0.0f && rect.y >= 0.0f &&
        rect.xMax() <= static_cast<float>(texture->width()) &&
        rect.yMax() <= static_cast<float>(texture->height()))) {
    error = "the rectangle lies outside texture '" + texture->name + "'";
    return nullptr;
  }
  if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) {
    error = "the pivot is not a number";
    return nullptr;
  }
  // Opposite borders may meet but not overlap: on a rect 32 wide, left 16 and right 16 pass, while
  // left 17 and right 16 do not.
  const bool borderSane = border.x >= 0.0f && border.y >= 0.0f && border.z >= 0.0f && border.w >= 0.0f &&
                          border.x + border.z <= rect.width && border.y + border.w <= rect.height;
  if (!borderSane) {
    error = "the border does not fit the rectangle";
    return nullptr;
  }
  return SpriteMaker::Make(texture, rect, pivot, pixelsPerUnit, border);
}

}  // namespace

std::unique_ptr<Sprite> Sprite::Make(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                     Vector4 border) {
  std::string error;
  auto sprite = MakeOrExplain(texture, rect, pivot, pixelsPerUnit, border, error);
  if (!sprite) Debug::LogError("Sprite.Create: " + error + ".");
  return sprite;
}

Sprite* Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border) {
  auto sprite = Make(texture, rect, pivot, pixelsPerUnit, border);
  if (!sprite) return nullptr;
  // Ownership passes to the player here, so the returned pointer must not be deleted by the
  // caller.
  return static_cast<Sprite*>(detail::AdoptLooseObject(std::move(sprite)));
}

Bounds Sprite::bounds() const {
  const Vector3 size(rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_, 0.0f);
  // The distance from the pivot to the middle of the rect, in world units. A 64x32 rect with its
  // pivot at (32, 0) and 100 pixels per unit has centre (0, 0.16) and size (0.64, 0.32).
  const Vector3 center((rect_.width * 0.5f - pivot_.x) / pixelsPerUnit_,
                       (rect_.height * 0.5f - pivot_.y) / pixelsPerUnit_, 0.0f);
  return Bounds(center, size);
}

namespace {

// Decoding needs no engine object, so the resources worker does it ahead of the picture's first use.
Resources::PreparedFile DecodePng(const std::string& bytes) {
  if (bytes.size() > Texture2D::kMaxDecodeBytes) throw std::runtime_error("the picture is over the size limit");
  ImageDecodeResult decoded = DecodeImage({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()},
                                          {Texture2D::kMaxDecodeSize, Texture2D::kMaxDecodeSize});
  // Read before decoded is moved from on the next line. A failed decode counts as 0 bytes and is
  // not thrown here; its error text travels in the result until LoadPng throws it.
  const std::size_t memory = decoded.image ? decoded.image->pixels.size() : 0;
  return {std::move(decoded), memory};
}

std::vector<std::unique_ptr<Object>> LoadPng(const std::string& path, std::any& data) {
  // The type must match what DecodePng stored, or any_cast throws.
  const auto& decoded = std::any_cast<const ImageDecodeResult&>(data);
  if (!decoded.image) throw std::runtime_error(decoded.error);
  const DecodedImage& image = *decoded.image;
  auto texture = std::make_unique<Texture2D>(image.width, image.height, TextureFormat::RGBA32, false);
  texture->LoadRawTopDown(image.width, image.height, image.pixels.data());
  // Replaces the Repeat default, so coordinates past the edge read the border texel and not the
  // opposite side.
  texture->wrapMode = TextureWrapMode::Clamp;
  std::string error;
  auto sprite = MakeOrExplain(texture.get(),
                              Rect(0, 0, static_cast<float>(image.width), static_cast<float>(image.height)),
                              Vector2(0.5f, 0.5f), 100.0f, Vector4(), error);
  if (!sprite) throw std::runtime_error(error);
  std::vector<std::unique_ptr<Object>> assets;
  // Moving the unique_ptr leaves the texture at its address, so the sprite's reference to it stays
  // good.
  assets.push_back(std::move(texture));
  assets.push_back(std::move(sprite));
  return assets;
}

// A missing key, or a parent that is not an object, gives the fallback. A key that is present with
// another type, null included, is an error.
float NumberOr(const nlohmann::json& object, const char* key, float fallback) {
  if (!object.is_object() || !object.contains(key)) return fallback;
  const nlohmann::json& value = object[key];
  if (!value.is_number()) throw std::runtime_error(std::string("'") + key + "' is not a number");
  return value.get<float>();
}

std::unique_ptr<Object> SpriteFromJson(const nlohmann::json& fields) {
  if (!fields.contains("texture") || !fields["texture"].is_string())
    throw std::runtime_error("a sprite needs the path of its texture");
  const std::string texturePath = fields["texture"].get<std::string>();
  Texture2D* texture = Resources::Load<Texture2D>(texturePath);
  if (texture == nullptr) throw std::runtime_error("its texture '" + texturePath + "' was not found");
  Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  if (fields.contains("rect")) {
    const nlohmann::json& r = fields["rect"];
    // Fields left out fall back one by one, not as a group: a rect with only x 16 on a
    // 64-pixel-wide texture keeps width 64, reaches 80 and is refused by MakeOrExplain.
    rect = Rect(NumberOr(r, "x", 0), NumberOr(r, "y", 0), NumberOr(r, "width", rect.width),
                NumberOr(r, "height", rect.height));
  }
  Vector2 pivot(0.5f, 0.5f);
  if (fields.contains("pivot"))
    pivot = Vector2(NumberOr(fields["pivot"], "x", 0.5f), NumberOr(fields["pivot"], "y", 0.5f));
  const float pixelsPerUnit = NumberOr(fields, "pixelsPerUnit", 100.0f);
  Vector4 border;
  if (fields.contains("border")) {
    const nlohmann::json& b = fields["border"];
    // Vector4 carries the sides as x left, y bottom, z right, w top, the order the border check
    // adds up in pairs.
    border = Vector4(NumberOr(b, "left", 0), NumberOr(b, "bottom", 0), NumberOr(b, "right", 0),
                     NumberOr(b, "top", 0));
  }
  std::string error;
  auto sprite = MakeOrExplain(texture, rect, pivot, pixelsPerUnit, border, error);
  if (!sprite) throw std::runtime_error(error);
  return sprite;
}

// Sprites reach the registry through this file, which every use of Sprite links in.
const bool kRegistered = [] {
  // Runs during static initialisation, before main uses any resource of these kinds.
  Resources::RegisterFileLoader(".png", DecodePng, LoadPng);
  Resources::RegisterParsedType("Sprite", SpriteFromJson);
  return true;
}();

}  // namespace
}  // namespace engine
