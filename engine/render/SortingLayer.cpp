/*
 * Keeps the RenderWorld's list of layers and translates between a layer's name, id and value. The
 * value is the layer's index in that list, worked out on demand, so appending a layer puts it in
 * front and reordering the list would change drawing order. Lookups are linear scans that yield
 * null or -1 when nothing matches, and the public calls turn that into their own fallback.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <cstdint>

#include "engine/platform/Debug.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

detail::SortingLayerEntry* FindByName(detail::RenderWorld& world, std::string_view name) {
  for (auto& layer : world.layers)
    if (layer.name == name) return &layer;
  return nullptr;
}

int ValueOf(const detail::RenderWorld& world, int id) {
  for (std::size_t i = 0; i < world.layers.size(); ++i)
    if (world.layers[i].id == id) return static_cast<int>(i);
  return -1;
}

// FNV-1a of the name, kept positive and clear of the Default layer's 0 and of ids already taken.
int IdFor(const detail::RenderWorld& world, std::string_view name) {
  uint32_t hash = 2166136261u;
  // Taking the bytes as unsigned char keeps those of 128 and above from being sign-extended into
  // the hash.
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  // A clash moves on to the next free number. The mask wraps 0x7FFFFFFF round to 0, which belongs
  // to Default, so the search then goes on to 1.
  int id = static_cast<int>(hash & 0x7FFFFFFFu);
  while (id == SortingLayer::kDefaultId || ValueOf(world, id) >= 0) id = (id + 1) & 0x7FFFFFFF;
  return id;
}

}  // namespace

int SortingLayer::Add(std::string_view name) {
  detail::RenderWorld& world = detail::RenderWorld::Get();
  if (auto* existing = FindByName(world, name)) return existing->id;
  const int id = IdFor(world, name);
  world.layers.push_back({std::string(name), id});
  return id;
}

std::vector<SortingLayer> SortingLayer::layers() {
  detail::RenderWorld& world = detail::RenderWorld::Get();
  std::vector<SortingLayer> out;
  for (std::size_t i = 0; i < world.layers.size(); ++i)
    out.push_back({world.layers[i].id, world.layers[i].name, static_cast<int>(i)});
  return out;
}

int SortingLayer::NameToID(std::string_view name) {
  detail::RenderWorld& world = detail::RenderWorld::Get();
  if (auto* layer = FindByName(world, name)) return layer->id;
  // insert reports true only when the name was not yet in the set, which limits the warning to the
  // first failed lookup.
  if (world.warnedLayerNames.insert(std::string(name)).second)
    Debug::LogWarning("There is no sorting layer named '" + std::string(name) + "'; the Default layer is used.");
  return kDefaultId;
}

std::string SortingLayer::IDToName(int id) {
  detail::RenderWorld& world = detail::RenderWorld::Get();
  const int value = ValueOf(world, id);
  return value < 0 ? std::string() : world.layers[value].name;
}

bool SortingLayer::IsValid(int id) { return ValueOf(detail::RenderWorld::Get(), id) >= 0; }

// The -1 of an unknown id becomes 0, the value of the first layer.
int SortingLayer::GetLayerValueFromID(int id) { return std::max(0, ValueOf(detail::RenderWorld::Get(), id)); }

int SortingLayer::GetLayerValueFromName(std::string_view name) {
  detail::RenderWorld& world = detail::RenderWorld::Get();
  auto* layer = FindByName(world, name);
  // Unlike NameToID, an unknown name gives 0 here without a warning.
  return layer ? ValueOf(world, layer->id) : 0;
}

}  // namespace engine
