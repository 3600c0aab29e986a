#pragma once
// Resource types whose fields are read with the record mapping: the asset is made with its defaults,
// the file's "fields" object is read over it with the engine JSON utility (a missing member keeps its
// default, an unknown one is ignored, a member of the wrong kind keeps its default), then OnEnable
// runs. Malformed text fails the asset with a logged error (Resources does the logging).
//
//   struct DoorAsset : ScriptableObject { float width = 1; };
//   ENGINE_JSON_RECORD(DoorAsset, width)
//   RegisterRecordAsset<DoorAsset>("DoorAsset");

#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/AssetFields.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/json/JsonUtility.h"

namespace engine {

template <class T>
void RegisterRecordAsset(const std::string& typeName) {
  static_assert(std::is_base_of_v<ScriptableObject, T>, "record assets are data assets");
  Resources::RegisterParsedType(typeName, [](const json_detail::Json& fields) -> std::unique_ptr<Object> {
    auto asset = std::make_unique<T>();
    if (!fields.is_null()) {
      if (!fields.is_object()) throw JsonError("JSON must represent an object type");
      json_detail::ReadValue(fields, *asset, json_detail::Profile::Utility, nullptr);
    }
    asset->OnEnable();
    return asset;
  });
}

}  // namespace engine
