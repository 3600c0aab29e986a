#include "engine/assets/Resources.h"

#include <any>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Resource files are part of the install, but a damaged one must not take the player down.
constexpr std::size_t kMaxAssetFileBytes = 64u * 1024u * 1024u;

// One of the two is set.
struct TypeFactory {
  Resources::Factory fromText;
  Resources::ParsedFactory fromParsed;
};

std::map<std::string, TypeFactory>& Factories() {
  static std::map<std::string, TypeFactory> factories;
  return factories;
}

// Shared by every player's registry, so a stamp from one player never matches another's.
std::uint64_t NextGeneration() {
  static std::uint64_t last = 0;
  return ++last;
}

// `whole`, or `prepare` then `make`.
struct FileLoading {
  Resources::FileLoader whole;
  Resources::FilePreparer prepare;
  Resources::PreparedFileLoader make;
};

std::map<std::string, FileLoading>& FileLoaders() {
  static std::map<std::string, FileLoading> loaders;
  return loaders;
}

// What the worker made of a file ahead of its first use.
struct Prepared {
  nlohmann::json doc;        // a JSON asset file, parsed
  std::any data;             // or what a file loader's first step made of the bytes
  std::exception_ptr error;  // or how that step failed, raised again where the second step runs
};

// A file for the worker; without a preparer it is a JSON asset file.
struct PrefetchJob {
  fs::path file;
  Resources::FilePreparer prepare;
};

bool ReadFile(const fs::path& file, std::string& out) {
  Result<std::string> read = Files::ReadFile(file, kMaxAssetFileBytes);
  if (!read) return false;
  out = std::move(*read);
  return true;
}

// Reads and parses the folder's JSON asset files, and runs the first step of two-step file loaders,
// on a worker thread ahead of their first use, so the frame that first needs a screen's assets
// (hundreds of small files, a picture or two) only makes the objects. Only data crosses threads;
// assets are made, and errors logged, on the main thread as before. A file the worker has not
// reached yet is read on the spot. Like the index, what the worker read is the install as it was
// when the player first needed a resource.
class Prefetcher {
 public:
  explicit Prefetcher(std::vector<PrefetchJob> jobs) : thread_([this, jobs = std::move(jobs)] { Run(jobs); }) {}
  ~Prefetcher() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  Prefetcher(const Prefetcher&) = delete;
  Prefetcher& operator=(const Prefetcher&) = delete;

  // What the worker made of `file`, once; none when it does not have it (it then skips it).
  std::optional<Prepared> Take(const fs::path& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = ready_.find(file.native());
    if (it == ready_.end()) {
      claimed_.insert(file.native());
      return std::nullopt;
    }
    std::optional<Prepared> prepared(std::move(it->second));
    ready_.erase(it);
    return prepared;
  }

  // Hands a used result back: freeing a large tree costs about as much as building it, so the
  // worker does it off the frame. Woken once per batch: a wake-up is a system call.
  void Retire(Prepared used) {
    bool wake = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      retired_.push_back(std::move(used));
      wake = retired_.size() >= kRetireBatch;
    }
    if (wake) wake_.notify_one();
  }

 private:
  // Enough for any install's data assets and pictures (read and decoded); past it the rest is read
  // on first use.
  static constexpr std::size_t kBudgetBytes = 16u * 1024u * 1024u;
  static constexpr std::size_t kRetireBatch = 32;

  void Run(const std::vector<PrefetchJob>& jobs) {
    Prefetch(jobs);
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      wake_.wait(lock, [this] { return stop_ || !retired_.empty(); });
      std::vector<Prepared> freeing;
      freeing.swap(retired_);
      lock.unlock();
      freeing.clear();
      lock.lock();
    }
  }

  void Prefetch(const std::vector<PrefetchJob>& jobs) {
    std::size_t spent = 0;
    for (const PrefetchJob& job : jobs) {
      if (stop_) return;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (claimed_.count(job.file.native()) != 0) continue;
      }
      std::string bytes;
      if (!ReadFile(job.file, bytes)) continue;  // the main thread reports it
      spent += bytes.size();
      if (spent > kBudgetBytes) return;
      Prepared prepared;
      if (job.prepare) {
        try {
          Resources::PreparedFile made = job.prepare(bytes);
          spent += made.memoryBytes;
          prepared.data = std::move(made.data);
        } catch (...) {
          prepared.error = std::current_exception();
        }
      } else {
        prepared.doc = nlohmann::json::parse(bytes, nullptr, false);
      }
      std::lock_guard<std::mutex> lock(mutex_);
      if (claimed_.count(job.file.native()) == 0) ready_.emplace(job.file.native(), std::move(prepared));
      if (spent > kBudgetBytes) return;
    }
  }

  std::mutex mutex_;
  std::unordered_map<std::string, Prepared> ready_;
  std::unordered_set<std::string> claimed_;
  std::vector<Prepared> retired_;
  std::condition_variable wake_;
  std::atomic<bool> stop_{false};
  std::thread thread_;  // last: it starts once the rest is built
};

// The files and the assets at one path.
struct PathEntry {
  std::vector<fs::path> files;
  std::vector<std::unique_ptr<Object>> assets;
  bool read = false;  // its files have been read
};

struct PathHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view path) const noexcept { return std::hash<std::string_view>{}(path); }
};

const std::vector<std::unique_ptr<Object>> kNoAssets;

// The last part of a path, which names an asset that does not name itself.
std::string LastPart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

struct ResourcesState : detail::WorldModule {
  std::string folder;
  bool indexed = false;
  // Every Load looks its path up here; entries stay put as the map grows.
  std::unordered_map<std::string, PathEntry, PathHash, std::equal_to<>> entries;
  std::set<std::string_view, std::less<>> ordered;  // the keys of `entries`, for folders in path order
  std::uint64_t generation = NextGeneration();
  std::unique_ptr<Prefetcher> prefetch;

  static ResourcesState& Get() { return detail::CurrentWorld().Module<ResourcesState>(); }

  PathEntry& Entry(std::string_view path) {
    auto it = entries.find(path);
    if (it == entries.end()) {
      it = entries.emplace(std::string(path), PathEntry{}).first;
      ordered.insert(it->first);
    }
    return it->second;
  }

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
      // Lexical: the walk's paths start with the folder, and resolving each one costs a system
      // call per path component.
      const fs::path relative = it->path().lexically_relative(folder);
      if (relative.empty()) continue;
      std::string key = relative.parent_path().generic_string();
      if (!key.empty()) key += '/';
      key += relative.stem().string();
      Entry(key).files.push_back(it->path());
    }
    std::vector<PrefetchJob> jobs;
    for (std::string_view key : ordered)
      for (const fs::path& file : entries.find(key)->second.files) {
        const std::string extension = file.extension().string();
        if (extension == ".json") {
          jobs.push_back({file, nullptr});
        } else if (auto loader = FileLoaders().find(extension);
                   loader != FileLoaders().end() && loader->second.prepare) {
          jobs.push_back({file, loader->second.prepare});  // a copy: the worker never reads the registry
        }
      }
    if (!jobs.empty()) prefetch = std::make_unique<Prefetcher>(std::move(jobs));
  }

  void ReadJsonAsset(std::string_view path, const fs::path& file, const nlohmann::json& doc,
                     std::vector<std::unique_ptr<Object>>& out) {
    if (doc.is_discarded()) {
      Debug::LogError("Resource file '" + file.string() + "' is not valid JSON.");
      return;
    }
    std::vector<const nlohmann::json*> list;
    if (doc.is_array()) {
      for (const auto& e : doc) list.push_back(&e);
    } else {
      list.push_back(&doc);
    }
    for (const nlohmann::json* each : list) {
      const nlohmann::json& entry = *each;
      const auto typeField = entry.is_object() ? entry.find("type") : entry.end();
      if (!entry.is_object() || typeField == entry.end() || !typeField->is_string()) {
        Debug::LogError("Resource file '" + file.string() + "' has an entry without a type.");
        continue;
      }
      const std::string& type = typeField->get_ref<const std::string&>();
      auto factory = Factories().find(type);
      if (factory == Factories().end()) {
        Debug::LogError("Resource file '" + file.string() + "' names the unknown type '" + type + "'.");
        continue;
      }
      try {
        std::unique_ptr<Object> asset;
        const auto fields = entry.find("fields");
        if (factory->second.fromParsed) {
          static const nlohmann::json kNone;
          asset = factory->second.fromParsed(fields != entry.end() ? *fields : kNone);
        } else {
          asset = factory->second.fromText(fields != entry.end() ? fields->dump() : std::string("{}"));
        }
        if (!asset) continue;
        if (const auto name = entry.find("name"); name != entry.end() && name->is_string()) {
          asset->name = name->get<std::string>();
        } else if (asset->name.empty()) {
          asset->name = LastPart(path);
        }
        out.push_back(std::move(asset));
      } catch (const std::exception& e) {
        Debug::LogError("Resource file '" + file.string() + "' could not be read: " + e.what());
      }
    }
  }

  void Read(std::string_view path, PathEntry& entry) {
    std::vector<std::unique_ptr<Object>>& out = entry.assets;  // stays put while the map grows
    for (const fs::path& file : entry.files) {
      const bool json = file.native().ends_with(".json");
      const FileLoading* loader = nullptr;
      if (!json)
        if (auto found = FileLoaders().find(file.extension().string()); found != FileLoaders().end())
          loader = &found->second;
      std::optional<Prepared> prepared;
      if (prefetch && (json || (loader != nullptr && loader->prepare))) prepared = prefetch->Take(file);
      std::string bytes;
      if (!prepared && !ReadFile(file, bytes)) {
        Debug::LogError("Resource file '" + file.string() + "' could not be read.");
        continue;
      }
      if (json) {
        if (prepared) {
          ReadJsonAsset(path, file, prepared->doc, out);
        } else {
          ReadJsonAsset(path, file, nlohmann::json::parse(bytes, nullptr, false), out);
        }
      } else if (loader != nullptr) {
        try {
          std::vector<std::unique_ptr<Object>> made;
          if (!loader->prepare) {
            made = loader->whole(std::string(path), bytes);
          } else if (prepared) {
            if (prepared->error) std::rethrow_exception(prepared->error);
            made = loader->make(std::string(path), prepared->data);
          } else {
            Resources::PreparedFile fresh = loader->prepare(bytes);
            made = loader->make(std::string(path), fresh.data);
          }
          for (auto& asset : made) {
            if (asset->name.empty()) asset->name = LastPart(path);
            out.push_back(std::move(asset));
          }
        } catch (const std::exception& e) {
          Debug::LogError("Resource file '" + file.string() + "' could not be read: " + e.what());
        }
      }
      if (prepared) prefetch->Retire(std::move(*prepared));
    }
  }

  const std::vector<std::unique_ptr<Object>>& At(std::string_view path) {
    Index();
    auto it = entries.find(path);
    if (it == entries.end()) return kNoAssets;
    PathEntry& entry = it->second;
    if (!entry.read) {
      entry.read = true;
      Read(it->first, entry);
    }
    return entry.assets;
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
  Factories()[typeName] = TypeFactory{std::move(factory), nullptr};
}

void Resources::RegisterParsedType(const std::string& typeName, ParsedFactory factory) {
  Factories()[typeName] = TypeFactory{nullptr, std::move(factory)};
}

std::uint64_t Resources::Generation() { return ResourcesState::Get().generation; }

void Resources::RegisterFileLoader(const std::string& extension, FileLoader loader) {
  FileLoaders()[extension] = FileLoading{std::move(loader), nullptr, nullptr};
}

void Resources::RegisterFileLoader(const std::string& extension, FilePreparer prepare, PreparedFileLoader make) {
  FileLoaders()[extension] = FileLoading{nullptr, std::move(prepare), std::move(make)};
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
  if (raw->name.empty()) raw->name = LastPart(path);
  ResourcesState& state = ResourcesState::Get();
  state.At(path);  // files at the path come first
  state.Entry(path).assets.push_back(std::move(asset));
  state.generation = NextGeneration();
  return raw;
}

void Resources::SetFolder(const std::string& folder) {
  ResourcesState& state = ResourcesState::Get();
  state.folder = folder;
  state.indexed = false;
  state.prefetch.reset();
  // Assets already handed out stay; the new folder's files are read over them.
  for (auto it = state.entries.begin(); it != state.entries.end();) {
    if (it->second.assets.empty()) {
      state.ordered.erase(it->first);
      it = state.entries.erase(it);
    } else {
      it->second.files.clear();
      it->second.read = false;
      ++it;
    }
  }
  state.generation = NextGeneration();
}

const std::vector<std::unique_ptr<Object>>& Resources::LoadAllAt(std::string_view path) {
  if (!IsSafePath(path)) return kNoAssets;
  return ResourcesState::Get().At(path);
}

std::vector<Object*> Resources::LoadFolder(std::string_view folder) {
  std::vector<Object*> out;
  if (!folder.empty() && !IsSafePath(folder)) return out;
  ResourcesState& state = ResourcesState::Get();
  state.Index();
  std::string prefix(folder);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  // Reading a path may add paths; the keys already there stay put.
  std::vector<std::string_view> paths;
  for (auto it = state.ordered.lower_bound(prefix); it != state.ordered.end() && it->starts_with(prefix); ++it)
    paths.push_back(*it);
  for (std::string_view path : paths)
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
