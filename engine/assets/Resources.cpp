#include "engine/assets/Resources.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Resource files are part of the install, but a damaged one must not take the player down.
constexpr std::size_t kMaxAssetFileBytes = 64u * 1024u * 1024u;

std::map<std::string, Resources::Factory>& Factories() {
  static std::map<std::string, Resources::Factory> factories;
  return factories;
}

std::map<std::string, Resources::FileLoader>& FileLoaders() {
  static std::map<std::string, Resources::FileLoader> loaders;
  return loaders;
}

struct ResourcesState : detail::WorldModule {
  std::string folder;
  bool indexed = false;
  std::map<std::string, std::vector<fs::path>> files;  // path -> files on disk
  std::map<std::string, std::vector<std::unique_ptr<Object>>> assets;
  std::map<std::string, bool> read;  // paths whose files have been read

  static ResourcesState& Get() { return detail::CurrentWorld().Module<ResourcesState>(); }

  void Index() {
    if (indexed) return;
    indexed = true;
    if (folder.empty()) return;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
      Debug::LogWarning("The resources folder '" + folder + "' does not exist.");
      return;
    }
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::none, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
      fs::path relative = fs::relative(it->path(), folder, ec);
      if (ec) continue;
      std::string key = relative.parent_path().generic_string();
      if (!key.empty()) key += '/';
      key += relative.stem().string();
      files[key].push_back(it->path());
    }
  }

  static bool ReadFile(const fs::path& file, std::string& out) {
    Result<std::string> read = Files::ReadFile(file, kMaxAssetFileBytes);
    if (!read) return false;
    out = std::move(*read);
    return true;
  }

  void ReadJsonAsset(const std::string& path, const fs::path& file, const std::string& text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
      Debug::LogError("Resource file '" + file.string() + "' is not valid JSON.");
      return;
    }
    std::vector<nlohmann::json> entries;
    if (doc.is_array()) {
      for (auto& e : doc) entries.push_back(e);
    } else {
      entries.push_back(doc);
    }
    for (const nlohmann::json& entry : entries) {
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        Debug::LogError("Resource file '" + file.string() + "' has an entry without a type.");
        continue;
      }
      const std::string type = entry["type"].get<std::string>();
      auto factory = Factories().find(type);
      if (factory == Factories().end()) {
        Debug::LogError("Resource file '" + file.string() + "' names the unknown type '" + type + "'.");
        continue;
      }
      const std::string fields = entry.contains("fields") ? entry["fields"].dump() : std::string("{}");
      try {
        std::unique_ptr<Object> asset = factory->second(fields);
        if (!asset) continue;
        if (entry.contains("name") && entry["name"].is_string()) {
          asset->name = entry["name"].get<std::string>();
        } else if (asset->name.empty()) {
          asset->name = fs::path(path).filename().string();
        }
        assets[path].push_back(std::move(asset));
      } catch (const std::exception& e) {
        Debug::LogError("Resource file '" + file.string() + "' could not be read: " + e.what());
      }
    }
  }

  const std::vector<std::unique_ptr<Object>>& At(const std::string& path) {
    Index();
    if (!read[path]) {
      read[path] = true;
      auto it = files.find(path);
      if (it != files.end()) {
        for (const fs::path& file : it->second) {
          std::string bytes;
          if (!ReadFile(file, bytes)) {
            Debug::LogError("Resource file '" + file.string() + "' could not be read.");
            continue;
          }
          const std::string extension = file.extension().string();
          if (extension == ".json") {
            ReadJsonAsset(path, file, bytes);
          } else if (auto loader = FileLoaders().find(extension); loader != FileLoaders().end()) {
            try {
              for (auto& asset : loader->second(path, bytes)) {
                if (asset->name.empty()) asset->name = fs::path(path).filename().string();
                assets[path].push_back(std::move(asset));
              }
            } catch (const std::exception& e) {
              Debug::LogError("Resource file '" + file.string() + "' could not be read: " + e.what());
            }
          }
        }
      }
    }
    return assets[path];
  }
};

bool HasForbiddenParts(std::string_view path) {
  if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return true;
  if (!path.empty() && path.front() == '/') return true;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 80)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  return out;
}

}  // namespace

void Resources::RegisterType(const std::string& typeName, Factory factory) {
  Factories()[typeName] = std::move(factory);
}

void Resources::RegisterFileLoader(const std::string& extension, FileLoader loader) {
  FileLoaders()[extension] = std::move(loader);
}

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || HasForbiddenParts(path)) {
    Debug::LogWarning("Refused the resource path '" + Printable(path) + "'.");
    return false;
  }
  return true;
}

bool Resources::IsSafeKey(std::string_view key) {
  if (key.empty() || key.find('/') != std::string_view::npos || HasForbiddenParts(key) || key == ".") {
    Debug::LogWarning("Refused the resource key '" + Printable(key) + "'.");
    return false;
  }
  return true;
}

Object* Resources::Add(const std::string& path, std::unique_ptr<Object> asset) {
  Object* raw = asset.get();
  if (raw->name.empty()) raw->name = std::filesystem::path(path).filename().string();
  ResourcesState& state = ResourcesState::Get();
  state.At(path);  // files at the path come first
  state.assets[path].push_back(std::move(asset));
  return raw;
}

void Resources::SetFolder(const std::string& folder) {
  ResourcesState& state = ResourcesState::Get();
  state.folder = folder;
  state.indexed = false;
  state.files.clear();
  state.read.clear();
}

std::vector<Object*> Resources::LoadAllAt(std::string_view path) {
  std::vector<Object*> out;
  if (!IsSafePath(path)) return out;
  for (const auto& asset : ResourcesState::Get().At(std::string(path))) out.push_back(asset.get());
  return out;
}

std::vector<Object*> Resources::LoadFolder(std::string_view folder) {
  std::vector<Object*> out;
  if (!folder.empty() && !IsSafePath(folder)) return out;
  ResourcesState& state = ResourcesState::Get();
  state.Index();
  std::string prefix(folder);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<std::string> paths;
  for (const auto& [path, files] : state.files)
    if (path.compare(0, prefix.size(), prefix) == 0) paths.push_back(path);
  for (const auto& [path, assets] : state.assets)
    if (path.compare(0, prefix.size(), prefix) == 0) paths.push_back(path);
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  for (const std::string& path : paths)
    for (const auto& asset : state.At(path)) out.push_back(asset.get());
  return out;
}

namespace {
// Every player starts with its options' resources folder.
const bool kRegistered = [] {
  Player::AddInitHook([](Player&, const PlayerOptions& options) { Resources::SetFolder(options.resourcesFolder); });
  return true;
}();
}  // namespace

}  // namespace engine
