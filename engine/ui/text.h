/*
 * Declares a label whose public fields set its look, while private state tells when its letter
 * quads are out of date. BuildMesh writes both the recorded inputs and the atlas pointer, and
 * InputsChanged and MainTexture read them later.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

template <class T>
class TypeBuilder;
class Font;
class GlyphAtlas;

// A text label: one quad per drawn letter, in layout order (see LayoutText).
class Text : public Graphic {
 public:
  static void Describe(TypeBuilder<Text>& type);

  const std::string& GetText() const { return text; }
  void SetText(std::string value);
  std::shared_ptr<Font> GetFont();

  std::shared_ptr<Texture> MainTexture() override;

  std::shared_ptr<Font> font;  // null: the bundled default font
  std::string text;
  // Not used with bestFit, which picks a size between minSize and maxSize instead.
  float fontSize = 24.0f;
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool bestFit = false;
  float minSize = 10.0f;
  float maxSize = 40.0f;

 protected:
  void BuildMesh(EditableMesh& mesh, const Rect2& rect, float pixelsPerUnit) override;
  bool InputsChanged(float pixelsPerUnit) override;

 private:
  // The defaulted comparison takes in new fields by itself, but CurrentInputs has to fill them.
  // The font is compared by address, the text by content.
  struct Inputs {
    const Font* font = nullptr;
    std::string text;
    float fontSize = 0, lineSpacing = 0, minSize = 0, maxSize = 0, pixelsPerUnit = 0;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = false, bestFit = false;
    uint64_t atlasGeneration = 0;
    bool operator==(const Inputs&) const = default;
  };
  Inputs CurrentInputs(float pixelsPerUnit);

  Inputs built_;
  // Not owned; null until a build has found a font.
  GlyphAtlas* atlas_ = nullptr;
  bool fontMissingLogged_ = false;
};

}  // namespace engine
