/*
 * Builds the quads of an image element and chooses the texture they sample. BuildMesh records the
 * inputs it used in built_, then tries the rounded, sliced, cover and simple forms in that order;
 * InputsChanged compares the present inputs with that record. MainTexture repeats the same choice
 * from rounded_ and reduced_, which BuildMesh fills in, because the texture coordinates in the
 * mesh only fit the texture they were computed for. A change to one of the two choices therefore
 * needs the same change in the other.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/core/resource_store.h"
#include "engine/core/world.h"
#include "engine/render/picture.h"
#include "engine/render/texture.h"
#include "engine/ui/reduced_picture.h"
#include "engine/ui/ui_dump.h"

namespace engine {
namespace {

void AddRect(EditableMesh& mesh, glm::vec2 low, glm::vec2 high, glm::vec2 uvLow, glm::vec2 uvHigh,
             glm::vec4 color) {
  // Empty or inverted cells add no quad. AddSliced relies on this: with a corner radius of 0 the
  // outer columns and rows have no size and the centre alone is drawn.
  if (high.x <= low.x || high.y <= low.y) {
    return;
  }
  UiVertex v;
  v.color = color;
  UiVertex v0 = v, v1 = v, v2 = v, v3 = v;
  v0.position = {low.x, low.y, 0};
  v0.uv = uvLow;
  v1.position = {high.x, low.y, 0};
  v1.uv = {uvHigh.x, uvLow.y};
  v2.position = {high.x, high.y, 0};
  v2.uv = uvHigh;
  v3.position = {low.x, high.y, 0};
  v3.uv = {uvLow.x, uvHigh.y};
  mesh.AddQuad(v0, v1, v2, v3);
}

// Nine quads: corners of `edge` local units (border pixels of the picture), stretched edges.
void AddSliced(EditableMesh& mesh, const Rect2& rect, glm::vec4 uv, glm::vec2 pictureSize,
               glm::vec4 border, glm::vec4 edge, bool fillCenter, glm::vec4 color) {
  // Borders shrink together when the rect is smaller than both of them.
  const float shrinkX = rect.size.x / std::max(edge.x + edge.z, 1e-6f);
  const float shrinkY = rect.size.y / std::max(edge.y + edge.w, 1e-6f);
  // One factor for both axes keeps the corners in shape. A rect 20 wide and 100 high with edges of
  // 16 gives 20 / 32 = 0.625, so the edges become 10 and the left and right ones meet in the
  // middle.
  edge *= std::min({1.0f, shrinkX, shrinkY});
  const float xs[4] = {rect.min.x, rect.min.x + edge.x, rect.Max().x - edge.z, rect.Max().x};
  const float ys[4] = {rect.min.y, rect.min.y + edge.y, rect.Max().y - edge.w, rect.Max().y};
  // Borders are measured in picture pixels and scaled into the picture's own share of the texture.
  // With a span of 0.5, a picture 64 pixels wide and a border of 16, the cut lies 0.125 inside the
  // edge. These cuts use the unshrunk border, so shrunken corners still show their whole artwork.
  // The picture size must not be zero here.
  const glm::vec2 uvSpan(uv.z - uv.x, uv.w - uv.y);
  const float us[4] = {uv.x, uv.x + uvSpan.x * border.x / pictureSize.x,
                       uv.z - uvSpan.x * border.z / pictureSize.x, uv.z};
  const float vs[4] = {uv.y, uv.y + uvSpan.y * border.y / pictureSize.y,
                       uv.w - uvSpan.y * border.w / pictureSize.y, uv.w};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) {
        continue;
      }
      AddRect(mesh, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]},
              {us[col + 1], vs[row + 1]}, color);
    }
  }
}

constexpr int kRoundedRadius = 32;  // pixels of the mask's quarter circles

}  // namespace

// An antialiased white rounded square whose straight middle is two pixels wide: sliced at the
// radius it draws any rounded rectangle.
static std::shared_ptr<Picture> MakeRoundedMask() {
  // 66 pixels a side: two radii of 32 and the two straight pixels between them.
  const int size = 2 * kRoundedRadius + 2;
  auto texture = Texture::Create(size, size, "rounded mask");
  if (!texture) {
    return nullptr;
  }
  const float half = static_cast<float>(size) * 0.5f;
  const float straight = half - static_cast<float>(kRoundedRadius);
  // Colour stays white in every pixel and the loop writes alpha alone, so the vertex colour
  // decides the tint and filtered edges do not darken.
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
      // Within the straight part an axis counts as zero; beyond it the length is the distance to
      // the centre of the nearest quarter circle. The corner pixel (65, 65) has p = 32.5 and
      // outside = 31.5 on both axes, about 12.5 past the arc, so its coverage is 0. A pixel
      // centred exactly on the arc gets 0.5.
      const glm::vec2 outside = glm::max(glm::abs(p) - glm::vec2(straight), glm::vec2(0.0f));
      const float distance = glm::length(outside) - static_cast<float>(kRoundedRadius);
      const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
      pixels[(static_cast<size_t>(y) * size + x) * 4 + 3] =
          static_cast<uint8_t>(std::lround(coverage * 255.0f));
    }
  }
  texture->SetPixels(pixels);
  texture->Apply();
  return std::make_shared<Picture>(texture, "rounded mask");
}

void AddRoundedMask(ResourceStore& store) {
  // When the texture cannot be created nothing is stored under the path.
  if (auto mask = MakeRoundedMask()) {
    store.Add<Picture>(kRoundedMaskPath, mask);
  }
}

void Image::Describe(TypeBuilder<Image>& type) {
  DescribeGraphic(type);
  type.Field("picture", &Image::picture)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("coverFit", &Image::coverFit)
      .Field("type", &Image::type)
      .Field("reduceToShown", &Image::reduceToShown)
      .Field("border", &Image::border)
      .Field("borderScale", &Image::borderScale)
      .Field("fillCenter", &Image::fillCenter)
      .Field("cornerRadius", &Image::cornerRadius)
      .DumpExtra([](const Image& self, nlohmann::json& entry) { AddScreenRect(self, entry); });
}

// Compares pointers, not contents. Writing the public field directly is still noticed by
// InputsChanged, but does not mark the world as changed.
void Image::SetPicture(std::shared_ptr<Picture> value) {
  if (value != picture) {
    picture = std::move(value);
    GetWorld().MarkChanged();
  }
}

void Image::SetPreserveAspect(bool value) {
  if (value != preserveAspect) {
    preserveAspect = value;
    GetWorld().MarkChanged();
  }
}

void Image::SetCoverFit(bool value) {
  if (value != coverFit) {
    coverFit = value;
    GetWorld().MarkChanged();
  }
}

// rounded_ and reduced_ can outlive a change of type, since BuildMesh may return before it resets
// them. That is why both are checked against the current settings before use.
std::shared_ptr<Texture> Image::MainTexture() {
  if (type == ImageType::Rounded && rounded_) {
    return rounded_->GetTexture();
  }
  if (reduced_ && Reduces()) {
    return reduced_->GetTexture();
  }
  return picture ? picture->GetTexture() : nullptr;
}

// Limited to the one form that goes through DrawnPicture; the sliced and cover forms take their
// coordinates from the full picture.
bool Image::Reduces() const {
  return reduceToShown && picture && type == ImageType::Simple && !coverFit;
}

// The scale is recorded as 0 unless a reduced copy follows it, so a change of canvas scale alone
// does not make other images differ from built_. The picture pointer is only compared, and owns
// nothing.
Image::Inputs Image::CurrentInputs(float pixelsPerUnit) const {
  return Inputs{picture.get(), preserveAspect, coverFit,
                type,          border,         borderScale,
                fillCenter,    cornerRadius,   Reduces() ? pixelsPerUnit : 0.0f};
}

bool Image::InputsChanged(float pixelsPerUnit) {
  return CurrentInputs(pixelsPerUnit) != built_;
}

// Returns a reference to one of the members, so it holds only until that member is next assigned.
const std::shared_ptr<Picture>& Image::DrawnPicture(const Rect2& area, float pixelsPerUnit) {
  if (!Reduces()) {
    reduced_.reset();
    return picture;
  }
  const glm::ivec2 pictureSize(picture->Width(), picture->Height());
  const glm::vec2 shown = area.size * pixelsPerUnit;
  const glm::ivec2 size = ReducedSize(pictureSize, shown);
  if (size == pictureSize) {
    reduced_.reset();
    return picture;
  }
  // A copy still at least the shown size, and not more than twice what would be made now, is
  // kept: a window that grows, shrinks or animates its scale does not remake it every frame.
  const bool keep = reduced_ && reducedFrom_.lock() == picture &&
                    static_cast<float>(reduced_->Width()) >= std::floor(shown.x) &&
                    static_cast<float>(reduced_->Height()) >= std::floor(shown.y) &&
                    reduced_->Width() <= 2 * size.x && reduced_->Height() <= 2 * size.y;
  // A square 1024-pixel picture shown at 200 pixels gets a copy of 256. That copy then serves
  // shown sizes from about 77, where 128 would be made, up to 256. The weak reference stops a copy
  // of an earlier picture from being reused, without keeping that picture alive.
  if (!keep) {
    reduced_ = ReducePicture(*picture, size);
    reducedFrom_ = picture;
  }
  // If no copy could be made the full picture is drawn, and MainTexture falls back in the same way
  // because reduced_ is null. The next build tries again.
  return reduced_ ? reduced_ : picture;
}

Rect2 FitPreservingAspect(const Rect2& rect, glm::vec2 pictureSize) {
  if (pictureSize.x <= 0 || pictureSize.y <= 0 || rect.size.x <= 0 || rect.size.y <= 0) {
    return rect;
  }
  // The smaller ratio makes the whole picture fit. A 200 by 100 picture in a 100 by 100 rect is
  // scaled by 0.5 to 100 by 50, leaving 25 free above and below.
  const float scale = std::min(rect.size.x / pictureSize.x, rect.size.y / pictureSize.y);
  const glm::vec2 size = pictureSize * scale;
  return Rect2{rect.Center() - size * 0.5f, size};
}

glm::vec4 CropToCover(const Rect2& rect, glm::vec2 pictureSize, glm::vec4 uv) {
  if (pictureSize.x <= 0 || pictureSize.y <= 0 || rect.size.x <= 0 || rect.size.y <= 0) {
    return uv;
  }
  // The larger ratio leaves no gap, so the kept share is at most 1 on each axis. A 200 by 100
  // picture in a 100 by 100 rect has scale 1 and keeps (0.5, 1); a full u range of 0 to 1 becomes
  // 0.25 to 0.75.
  const float scale = std::max(rect.size.x / pictureSize.x, rect.size.y / pictureSize.y);
  // Share of the picture that stays visible on each axis, taken around its centre.
  const glm::vec2 kept = rect.size / (pictureSize * scale);
  const glm::vec2 low(uv.x, uv.y);
  const glm::vec2 span = glm::vec2(uv.z, uv.w) - low;
  const glm::vec2 first = low + span * (1.0f - kept) * 0.5f;
  const glm::vec2 last = first + span * kept;
  return {first.x, first.y, last.x, last.y};
}

void Image::BuildMesh(EditableMesh& mesh, const Rect2& rect, float pixelsPerUnit) {
  // Recorded before the branches so that the early returns leave it up to date too.
  built_ = CurrentInputs(pixelsPerUnit);
  glm::vec4 uv(0, 0, 1, 1);
  glm::vec2 pictureSize(0.0f);
  if (picture) {
    uv = picture->UvRect();
    pictureSize = glm::vec2(picture->Width(), picture->Height());
  }
  if (type == ImageType::Rounded) {
    if (!rounded_) {
      rounded_ = GetWorld().Store().Load<Picture>(kRoundedMaskPath);
    }
    if (rounded_) {
      const float r = static_cast<float>(kRoundedRadius);
      // The mask's 32-pixel border is mapped to cornerRadius local units, so one mask serves any
      // radius. A negative radius counts as 0. Without a mask the code falls through to the forms
      // below.
      AddSliced(mesh, rect, rounded_->UvRect(), glm::vec2(rounded_->Width(), rounded_->Height()),
                glm::vec4(r), glm::vec4(std::max(0.0f, cornerRadius)), true, color);
      return;
    }
  }
  // A sliced image without a picture falls through to the plain rect at the end.
  if (type == ImageType::Sliced && picture && pictureSize.x > 0 && pictureSize.y > 0) {
    AddSliced(mesh, rect, uv, pictureSize, border, border * borderScale, fillCenter, color);
    return;
  }
  if (coverFit && picture) {
    uv = CropToCover(rect, pictureSize, uv);
    AddRect(mesh, rect.min, rect.Max(), {uv.x, uv.y}, {uv.z, uv.w}, color);
    return;
  }
  const Rect2 area = preserveAspect && picture ? FitPreservingAspect(rect, pictureSize) : rect;
  if (picture) {
    // The coordinates come from the picture actually drawn, as a reduced copy has a texture of its
    // own. The fitted area is passed, not the rect, so the copy is sized for what is really shown.
    uv = DrawnPicture(area, pixelsPerUnit)->UvRect();
  }
  AddRect(mesh, area.min, area.Max(), {uv.x, uv.y}, {uv.z, uv.w}, color);
}

}  // namespace engine
