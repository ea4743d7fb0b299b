/*
 * Turns .ttf files into Font assets and keeps one texture per glyph atlas in step with the atlas's
 * pixels. The loader reads the bytes, parses them into a face and attaches a fallback face shared
 * by the fonts of one store. Only then does it wrap the face in a Font, so the fallback is in
 * place before an atlas can be made.
 */
#include "engine/ui/font.h"

#include <optional>

#include "engine/core/file_bytes.h"
#include "engine/core/log.h"
#include "engine/core/resource_store.h"
#include "engine/render/texture.h"

namespace engine {

Font::Font(std::unique_ptr<FontFace> face, std::string name)
    : Asset(std::move(name)), face_(std::move(face)) {}

Font::~Font() = default;

std::shared_ptr<Texture> Font::PageTexture(const GlyphAtlas& atlas) {
  // The address is a lasting key: atlases belong to face_, which keeps each one it makes until the
  // font goes.
  Page& page = pages_[&atlas];
  // An atlas that grew, say from 256 to 512, needs a new texture. Growth also bumps the atlas
  // version, so the new texture is filled below.
  if (!page.texture || page.texture->Width() != atlas.PageWidth()) {
    page.texture = Texture::Create(atlas.PageWidth(), atlas.PageHeight(),
                                   Name() + " glyphs " + std::to_string(atlas.PixelSize()));
    if (!page.texture || page.texture->Width() != atlas.PageWidth()) {
      return nullptr;
    }
  }
  // A new page starts at version 0 and an atlas counts from 1, so the first call uploads.
  if (page.version != atlas.Version()) {
    page.texture->SetPixels(atlas.Pixels());
    page.texture->Apply();
    page.version = atlas.Version();
  }
  return page.texture;
}

namespace {

// Refuses absurd files before reading them whole.
constexpr std::uintmax_t kMaxFontBytes = 32u << 20;

// The face for other scripts, from beside the fonts, opened once per store; null when absent.
// FreeType reads from its file only the glyphs asked for: most of its 4 MB never leave the disk.
class FallbackFace {
 public:
  std::shared_ptr<FontFace> For(const std::filesystem::path& fontFile) {
    if (!tried_) {
      // Set before the attempt, so an absent or broken file is looked for and logged once; the
      // folder of the first font loaded decides where.
      tried_ = true;
      const std::filesystem::path path = fontFile.parent_path() / kFallbackFontFile;
      std::string reason;
      if (std::filesystem::exists(path)) {
        face_ = FontFace::FromFile(path, reason, /*latin=*/false);
        if (!face_) {
          LogError("Font fallback '" + path.string() + "': " + reason);
        }
      }
    }
    return face_;
  }

 private:
  bool tried_ = false;
  std::shared_ptr<FontFace> face_;
};

}  // namespace

void RegisterFontLoader(ResourceStore& store) {
  // Held by the loader's lambda, so the one opened face outlives this call and serves later fonts
  // too.
  auto fallback = std::make_shared<FallbackFace>();
  store.RegisterLoader<Font>({".ttf"},
                             [fallback](const LoadRequest& request) -> std::shared_ptr<Font> {
                               std::string reason;
                               auto bytes = ReadFileBytes(request.file, kMaxFontBytes, reason);
                               std::unique_ptr<FontFace> face =
                                   bytes ? FontFace::FromBytes(std::move(*bytes), reason) : nullptr;
                               if (!face) {
                                 LogError("Font '" + request.storePath + "': " + reason);
                                 return nullptr;
                               }
                               face->SetFallback(fallback->For(request.file));
                               return std::make_shared<Font>(std::move(face), request.storePath);
                             });
}

}  // namespace engine
