#pragma once
// Field types of data assets read with the record mapping (engine/json): the math values as JSON
// objects ({"x": 1, "y": 2}, colours {"r", "g", "b", "a"}) and references to other assets as their
// resource path ("Looks/Parts/hat_01"). Include this header wherever such a record is read or written.
//
// A prefab field holds the prefab's registered name.
//
// A reference is looked up when the asset that holds it is read, so it refers to the asset loaded at
// that path (the first of type T there); an empty path is none; a path that finds nothing gives none
// and one warning. References are written as null: an object does not know the path it came from.

#include <string>
#include <type_traits>

#include "engine/assets/Resources.h"
#include "engine/core/Ref.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Prefab.h"

namespace engine {

ENGINE_JSON_RECORD(Vector2, x, y)
ENGINE_JSON_RECORD(Vector3, x, y, z)
ENGINE_JSON_RECORD(Vector4, x, y, z, w)
ENGINE_JSON_RECORD(Color, r, g, b, a)

}  // namespace engine

namespace engine::json_detail {

template <class T>
requires std::is_base_of_v<Object, T>
struct Codec<Ref<T>> {
  static constexpr bool kTakesNull = false;
  template <class J>
  static bool Read(J& value, Ref<T>& out, Profile profile, const Path* path) {
    if (!value.is_string()) return Mismatch(profile, path, value, "a resource path");
    const std::string& assetPath = value.template get_ref<const std::string&>();
    if (assetPath.empty()) {
      out.reset();
      return true;
    }
    T* asset = Resources::Load<T>(assetPath);
    if (asset == nullptr)
      Debug::LogWarning("The asset field '" + RenderPath(path) + "' refers to the missing asset '" + assetPath +
                        "'.");
    out = asset;
    return true;
  }
  static OrderedJson Write(const Ref<T>&) { return OrderedJson(nullptr); }
};

template <>
struct Codec<Prefab> {
  static constexpr bool kTakesNull = false;
  template <class J>
  static bool Read(J& value, Prefab& out, Profile profile, const Path* path) {
    if (!value.is_string()) return Mismatch(profile, path, value, "a prefab name");
    out = Prefab(value.template get_ref<const std::string&>());
    return true;
  }
  static OrderedJson Write(const Prefab& value) { return OrderedJson(value.name()); }
};

}  // namespace engine::json_detail
