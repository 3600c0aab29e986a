#pragma once
// FontFiles: the data asset that names the font files text is drawn with. The engine reads it from the
// resources at kPath; the shipped value points at the system's DejaVu Sans. Without it, or when a file
// cannot be opened, glyphs are drawn as boxes (one warning).

#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/json/JsonRecord.h"

namespace engine {

struct FontFiles : ScriptableObject {
  static constexpr const char* kPath = "Config/Fonts";
  // The regular face; bold text uses `bold` when set, else the regular face made heavier.
  std::string regular;
  std::string bold;
};
ENGINE_JSON_RECORD(FontFiles, regular, bold)

}  // namespace engine
