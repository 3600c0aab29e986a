#include "tessivane/core/request/ApiConfig.h"

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/json/JsonUtility.h"
#include "engine/platform/Debug.h"
#include "tessivane/core/request/RequestTexts.h"

namespace tessivane::core {

namespace {

constexpr std::string_view kApiConfigType = "ApiConfig";

}  // namespace

ApiConfig* ApiConfig::Instance() {
  if (cached_) return cached_.get();
  // The miss is cached too; the next call looks again since a dead (or unset) handle is not alive.
  cached_ = engine::Resources::Load<ApiConfig>(kApiConfigPath);
  return cached_.get();
}

std::optional<std::string> ApiConfig::Url(std::string_view endpointPath) {
  ApiConfig* config = Instance();
  if (config == nullptr) {
    engine::Debug::LogError(std::string("ApiConfig: no configuration asset at ") + std::string(kApiConfigPath));
    return std::nullopt;
  }
  return config->baseUrl + std::string(endpointPath);
}

namespace {

std::unique_ptr<engine::Object> ApiConfigFromFields(const std::string& fieldsJson) {
  auto config = std::make_unique<ApiConfig>();
  engine::JsonUtility::FromJsonOverwrite(fieldsJson, *config);
  return config;
}

// NOTE: registered beside Instance so that any use of the asset links its type.
const bool kRegistered = [] {
  engine::Resources::RegisterType(std::string(kApiConfigType), ApiConfigFromFields);
  return true;
}();

}  // namespace
}  // namespace tessivane::core
