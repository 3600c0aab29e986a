#pragma once
// EntryCatalog: the entry definitions by key (name, description, battle scene), read once from the
// folder the battle loader reads its stages from.

#include <map>
#include <optional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "tessivane/core/data/GameDataAssets.h"

namespace tessivane::lists {

class EntryCatalog : public engine::MonoBehaviour {
 public:
  EntryCatalog();

  std::string folderPath;
  // None until the first Build.
  std::optional<std::map<std::string, engine::Ref<core::KeyedDataAsset>, std::less<>>> assetsByKey;

  // Every definition under folderPath in the order the resources return them; the first of a key wins,
  // and keys that are empty or only white space are left out.
  void Build();
  // Builds on first use; false when the key has no definition.
  bool TryGet(const std::string& key, core::KeyedDataAsset*& asset);
};

}  // namespace tessivane::lists
