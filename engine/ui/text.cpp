/*
 * Keeps a label's letter quads in step with its text and style. BuildMesh lays the text out,
 * remembers the atlas used and records its inputs; InputsChanged compares the present inputs with
 * that record. MainTexture depends on the atlas from the last build, so it is to be asked after
 * the mesh.
 */
#include "engine/ui/text.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_dump.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& type) {
  DescribeGraphic(type);
  type.Field("font", &Text::font)
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("bestFit", &Text::bestFit)
      .Field("minSize", &Text::minSize)
      .Field("maxSize", &Text::maxSize)
      .DumpExtra([](const Text& self, nlohmann::json& entry) { AddScreenRect(self, entry); });
}

void Text::SetText(std::string value) {
  // Setting the same text again does not mark the world changed.
  if (value != text) {
    text = std::move(value);
    GetWorld().MarkChanged();
  }
}

std::shared_ptr<Font> Text::GetFont() {
  // The default font is stored in the field, so later calls find it there. While it is missing
  // each call tries to load it again, but the error is logged once.
  if (!font) {
    font = GetWorld().Store().Load<Font>(kDefaultFontPath);
    if (!font && !fontMissingLogged_) {
      fontMissingLogged_ = true;
      LogError("Text on '" + Owner().Path() + "': no font, and the default font is missing");
    }
  }
  return font;
}

Text::Inputs Text::CurrentInputs(float pixelsPerUnit) {
  Inputs in;
  in.font = font.get();
  in.text = text;
  in.fontSize = fontSize;
  in.lineSpacing = lineSpacing;
  in.minSize = minSize;
  in.maxSize = maxSize;
  in.pixelsPerUnit = pixelsPerUnit;
  in.alignment = alignment;
  in.wrap = wrap;
  in.bestFit = bestFit;
  // A refilled atlas page moves its glyphs, which leaves the UVs in an existing mesh stale even
  // when no field has changed.
  in.atlasGeneration = atlas_ != nullptr ? atlas_->Generation() : 0;
  return in;
}

bool Text::InputsChanged(float pixelsPerUnit) {
  // Resolves the default font first, so the comparison sees the font a build would use.
  GetFont();
  return !(CurrentInputs(pixelsPerUnit) == built_);
}

void Text::BuildMesh(EditableMesh& mesh, const Rect2& rect, float pixelsPerUnit) {
  atlas_ = nullptr;
  if (auto face = GetFont()) {
    TextStyle style;
    style.fontSize = fontSize;
    style.alignment = alignment;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    style.color = color;
    style.bestFit = bestFit;
    style.minSize = minSize;
    style.maxSize = maxSize;
    atlas_ = LayoutText(face->Face(), text, style, rect, pixelsPerUnit, mesh).atlas;
  }
  // Recorded last: layout may itself refill the atlas, and an earlier generation number would make
  // the mesh look stale at the next check.
  built_ = CurrentInputs(pixelsPerUnit);
}

std::shared_ptr<Texture> Text::MainTexture() {
  if (atlas_ == nullptr || !font) {
    return nullptr;
  }
  return font->PageTexture(*atlas_);
}

}  // namespace engine
