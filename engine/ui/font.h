#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/asset.h"
#include "engine/ui/font_face.h"

namespace engine {

class Texture;
class ResourceStore;

// A TrueType font asset (.ttf) with its glyph atlases and their textures.
class Font : public Asset {
 public:
  Font(std::unique_ptr<FontFace> face, std::string name);
  ~Font() override;

  FontFace& Face() { return *face_; }
  // The texture of an atlas page of this font, brought up to date with the page's pixels.
  std::shared_ptr<Texture> PageTexture(const GlyphAtlas& atlas);

 private:
  struct Page {
    std::shared_ptr<Texture> texture;
    uint64_t version = 0;
  };
  std::unique_ptr<FontFace> face_;
  std::map<const GlyphAtlas*, Page> pages_;
};

// The font labels fall back to when none is set.
inline constexpr const char* kDefaultFontPath = "fonts/DejaVuSans";
// Beside the fonts: every font draws the letters it lacks (Chinese, say) from this one.
inline constexpr const char* kFallbackFontFile = "DroidSansFallbackFull.ttf";

// Registers the .ttf loader.
void RegisterFontLoader(ResourceStore& store);

}  // namespace engine
