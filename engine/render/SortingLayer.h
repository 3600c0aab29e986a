#pragma once
// Sorting layers: named bands of draw order. Each player starts with "Default" alone; content adds its
// layers in drawing order (back to front), so a layer's value is its place in that list.
//
// A layer's id is a stable number made from its name (0 for "Default"), never its place, so ids saved
// in prefabs survive layers being added before them. Unknown names map to the Default layer's id with
// one warning per name; unknown ids have the Default layer's value.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SortingLayer {
  int id = 0;
  std::string name;
  int value = 0;

  static constexpr int kDefaultId = 0;

  // Appends a layer in front of the others; an existing name keeps its place. Returns its id.
  static int Add(std::string_view name);
  static std::vector<SortingLayer> layers();
  static int NameToID(std::string_view name);
  // "" for an unknown id.
  static std::string IDToName(int id);
  static bool IsValid(int id);
  static int GetLayerValueFromID(int id);
  static int GetLayerValueFromName(std::string_view name);
};

}  // namespace engine
