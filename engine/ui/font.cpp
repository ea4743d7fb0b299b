#include "engine/ui/font.h"

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/resource_store.h"
#include "engine/render/texture.h"

namespace engine {

Font::Font(std::unique_ptr<FontFace> face, std::string name)
    : Asset(std::move(name)), face_(std::move(face)) {}

Font::~Font() = default;

std::shared_ptr<Texture> Font::PageTexture(const GlyphAtlas& atlas) {
  Page& page = pages_[&atlas];
  if (!page.texture || page.texture->Width() != atlas.PageWidth()) {
    page.texture = Texture::Create(atlas.PageWidth(), atlas.PageHeight(),
                                   Name() + " glyphs " + std::to_string(atlas.PixelSize()));
    if (!page.texture || page.texture->Width() != atlas.PageWidth()) {
      return nullptr;
    }
  }
  if (page.version != atlas.Version()) {
    page.texture->SetPixels(atlas.Pixels());
    page.texture->Apply();
    page.version = atlas.Version();
  }
  return page.texture;
}

void RegisterFontLoader(ResourceStore& store) {
  // Refuses absurd files before reading them whole.
  constexpr std::uintmax_t kMaxFontBytes = 32u << 20;
  store.RegisterLoader<Font>({".ttf"}, [](const LoadRequest& request) -> std::shared_ptr<Font> {
    std::error_code error;
    const auto size = std::filesystem::file_size(request.file, error);
    if (error || size > kMaxFontBytes) {
      LogError("Font '" + request.storePath +
               "': " + (error ? "cannot read the file" : "file too large for a font"));
      return nullptr;
    }
    std::ifstream file(request.file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    std::string reason;
    auto face = FontFace::FromBytes(std::move(bytes), reason);
    if (!face) {
      LogError("Font '" + request.storePath + "': " + reason);
      return nullptr;
    }
    return std::make_shared<Font>(std::move(face), request.storePath);
  });
}

}  // namespace engine
