#pragma once
// Resources: assets by path ("Looks/Hair/hair_01", '/' separated, no extension). The registry is
// filled from the player's resources folder (one JSON asset file per path, or a file of another kind
// that a module registered a loader for) and from code. Files are read on first use.
//
// A JSON asset file is {"type": "TypeName", "fields": {...}} or a list of such objects; each type name
// has a factory registered by the module or game code that owns the type. A file is read and parsed
// once per player; after that every Load and LoadAll of it is a lookup. A worker reads and parses the
// JSON files, and prepares the files of two-step loaders, ahead of their first use.
//
// Paths are registry keys, never file paths: a path with "..", a backslash, a NUL or a leading '/'
// finds nothing and logs one warning. Text from outside (a server's item key) goes through LoadKeyed,
// which also refuses a separator inside the key.

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/json/JsonValue.h"

namespace engine {

class Resources {
 public:
  // Makes an asset of a registered type from the text of its "fields" object.
  using Factory = std::function<std::unique_ptr<Object>(const std::string& fieldsJson)>;
  // Makes the assets stored in a file of another kind (its whole bytes).
  using FileLoader =
      std::function<std::vector<std::unique_ptr<Object>>(const std::string& path, const std::string& bytes)>;
  // A file loader in two steps. The first needs no engine object (decoding a picture), so the
  // resources worker may run it ahead of the file's first use; it says how much memory its result
  // holds. The second makes the assets from that result on the main thread, and throws to refuse.
  struct PreparedFile {
    std::any data;
    std::size_t memoryBytes = 0;
  };
  using FilePreparer = std::function<PreparedFile(const std::string& bytes)>;
  using PreparedFileLoader =
      std::function<std::vector<std::unique_ptr<Object>>(const std::string& path, std::any& data)>;

  // Makes an asset of a registered type from its "fields" value as parsed (null when the entry has
  // none), so the fields are not turned back into text and parsed again.
  using ParsedFactory = std::function<std::unique_ptr<Object>(const json_detail::Json& fields)>;

  static void RegisterType(const std::string& typeName, Factory factory);
  static void RegisterParsedType(const std::string& typeName, ParsedFactory factory);
  static void RegisterFileLoader(const std::string& extension, FileLoader loader);
  static void RegisterFileLoader(const std::string& extension, FilePreparer prepare, PreparedFileLoader make);

  template <class T>
  static T* Load(std::string_view path) {
    for (const auto& asset : LoadAllAt(path))
      if (auto* typed = dynamic_cast<T*>(asset.get())) return typed;
    return nullptr;
  }
  // `folder` + "/" + `key`, where the key is outside text that must be a single name.
  template <class T>
  static T* LoadKeyed(std::string_view folder, std::string_view key) {
    if (!IsSafeKey(key)) return nullptr;
    std::string path(folder);
    if (!path.empty()) path += '/';
    path += key;
    return Load<T>(path);
  }
  // Every asset of type T at or below `folder`, in path order.
  template <class T>
  static std::vector<T*> LoadAll(std::string_view folder) {
    std::vector<T*> out;
    for (Object* asset : LoadFolder(folder))
      if (auto* typed = dynamic_cast<T*>(asset)) out.push_back(typed);
    return out;
  }

  // Adds an asset from code; the registry owns it. Returns it.
  static Object* Add(const std::string& path, std::unique_ptr<Object> asset);
  template <class T>
  static T* Add(const std::string& path, std::unique_ptr<T> asset) {
    T* raw = asset.get();
    Add(path, std::unique_ptr<Object>(std::move(asset)));
    return raw;
  }

  // Whether outside text may serve as one path segment (logs a warning when not).
  static bool IsSafeKey(std::string_view key);
  // Whether a path may be looked up (logs a warning when not).
  static bool IsSafePath(std::string_view path);

  // The folder of the live player (set from PlayerOptions::resourcesFolder).
  static void SetFolder(const std::string& folder);

  // Changes whenever what LoadAll can return may have changed (an asset added from code, another
  // folder, another player), so callers may keep indexes of loaded assets and know when to rebuild.
  static std::uint64_t Generation();

 private:
  static const std::vector<std::unique_ptr<Object>>& LoadAllAt(std::string_view path);
  static std::vector<Object*> LoadFolder(std::string_view folder);
};

}  // namespace engine
