#pragma once
// ApiConfig: the data asset that holds the game server's base address. Every request address is the
// base address followed directly by the request's endpoint path.

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Ref.h"
#include "engine/json/JsonRecord.h"

namespace tessivane::core {

class ApiConfig : public engine::ScriptableObject {
 public:
  std::string baseUrl;
  // The public half of the key that signs the updater's version information (hexadecimal Ed25519).
  // Empty (as shipped until a release sets its own): updates are off. The sandbox's test key is
  // trusted only against a server on this machine.
  std::string releaseKey;

  // The asset, loaded by path on first use and again whenever the cached one was destroyed; none
  // when the resources hold no such asset.
  static ApiConfig* Instance();

  // baseUrl + path (plain concatenation); none, with an error in the log, when there is no asset.
  static std::optional<std::string> Url(std::string_view endpointPath);

 private:
  static inline engine::Ref<ApiConfig> cached_;
};

ENGINE_JSON_RECORD(ApiConfig, baseUrl, releaseKey)

}  // namespace tessivane::core
