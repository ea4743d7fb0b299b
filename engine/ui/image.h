#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/field_codec.h"
#include "engine/ui/graphic.h"

namespace engine {

template <class T>
class TypeBuilder;
class Picture;

enum class ImageType : int {
  Simple = 0,   // the picture stretched over the rect (or fitted, with preserveAspect)
  Sliced = 1,   // nine-slice: corners keep their size, edges and centre stretch (panels)
  Rounded = 2,  // a plain rounded rectangle of the colour, corners of cornerRadius (no picture)
};
template <>
struct EnumValues<ImageType> {
  static constexpr std::array values{ImageType::Simple, ImageType::Sliced, ImageType::Rounded};
};

// An image element: a picture (a texture region) tinted by the colour; a plain colour rect
// without a picture.
class Image : public Graphic {
 public:
  static void Describe(TypeBuilder<Image>& type);

  void SetPicture(std::shared_ptr<Picture> value);
  const std::shared_ptr<Picture>& GetPicture() const { return picture; }
  void SetPreserveAspect(bool value);
  void SetCoverFit(bool value);

  std::shared_ptr<Texture> MainTexture() override;

  std::shared_ptr<Picture> picture;
  bool preserveAspect = false;  // fit the picture inside the rect, centred, keeping its shape
  // Fill the whole rect keeping the picture's shape, cropping what overflows (backgrounds on
  // screens of any aspect). Wins over preserveAspect.
  bool coverFit = false;
  ImageType type = ImageType::Simple;
  // Draw a simple (uncropped) picture from a copy scaled down to a little above the size it
  // is shown at: picture tiles of large pictures then never upload the full-size image.
  bool reduceToShown = false;
  glm::vec4 border{0.0f};      // sliced: left, bottom, right, top, in picture pixels
  float borderScale = 1.0f;    // sliced: local units per border pixel
  bool fillCenter = true;      // sliced: draw the middle part
  float cornerRadius = 16.0f;  // rounded: in local units

 protected:
  void BuildMesh(EditableMesh& mesh, const Rect2& rect, float pixelsPerUnit) override;
  bool InputsChanged(float pixelsPerUnit) override;

 private:
  struct Inputs {
    const Picture* picture = nullptr;
    bool preserveAspect = false;
    bool coverFit = false;
    ImageType type = ImageType::Simple;
    glm::vec4 border{0.0f};
    float borderScale = 1.0f;
    bool fillCenter = true;
    float cornerRadius = 0.0f;
    float reducedPixelsPerUnit = 0.0f;  // the resolution a reduced copy follows; 0 without one
    bool operator==(const Inputs&) const = default;
  };
  Inputs CurrentInputs(float pixelsPerUnit) const;
  bool Reduces() const;
  // The picture to draw for `area` (local units): the reduced copy, made or remade as needed,
  // or the picture itself.
  const std::shared_ptr<Picture>& DrawnPicture(const Rect2& area, float pixelsPerUnit);
  Inputs built_;
  std::shared_ptr<Picture> reduced_;  // the copy drawn instead of `picture`, while reducing
  std::weak_ptr<Picture> reducedFrom_;
  std::shared_ptr<Picture> rounded_;  // the shared rounded-corner mask, while type is Rounded
};

// The shared mask rounded images draw with, made at start-up (RegisterUiLoaders) and kept in
// the store under kRoundedMaskPath.
inline constexpr const char* kRoundedMaskPath = "ui/builtin/rounded";
void AddRoundedMask(class ResourceStore& store);

// The part of `rect` a picture of `pictureSize` fills when its aspect is kept (centred).
Rect2 FitPreservingAspect(const Rect2& rect, glm::vec2 pictureSize);
// The part of `uv` (min x, min y, max x, max y) to show so that a picture of `pictureSize`
// covers `rect` without stretching: the centre of the picture, cropped to the rect's shape.
glm::vec4 CropToCover(const Rect2& rect, glm::vec2 pictureSize, glm::vec4 uv);

}  // namespace engine
