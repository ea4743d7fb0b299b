// Font outlines read and drawn by FreeType, which checks every table and glyph it reads.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/ui/font_outline.h"

namespace engine {
namespace {

// Including FT_ERRORS_H again with these macros turns FreeType's error list into a switch whose
// cases return the text. The guard is undefined first, or the second include would expand to
// nothing. Codes without a case fall through to the number below.
std::string FreeTypeReason(FT_Error error) {
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) \
  case e:                    \
    return s;
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
  return "FreeType error " + std::to_string(error);
}

struct LibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// Both ways in take the same steps: StartLibrary, open the face, then Finish, which takes
// ownership and checks it. A failure at any step drops the half-built outline, and its members
// release what they already hold. The face carries the current pixel size and glyph slot as state,
// so Rasterise changes it and calls on one outline must not overlap.
class FreeTypeOutline final : public FontOutline {
 public:
  // Each font has its own library handle: faces are then independent of one another.
  static std::unique_ptr<FontOutline> Open(std::vector<unsigned char> data, std::string& error) {
    std::unique_ptr<FreeTypeOutline> outline(new FreeTypeOutline(std::move(data)));
    if (!outline->StartLibrary(error)) {
      return nullptr;
    }
    FT_Face face = nullptr;
    // FreeType does not copy the buffer, so the bytes are moved into data_ before this call and
    // stay unchanged afterwards. Index 0 picks the first face of the file.
    const FT_Error e = FT_New_Memory_Face(outline->library_.get(), outline->data_.data(),
                                          static_cast<FT_Long>(outline->data_.size()), 0, &face);
    return outline->Finish(e, face, error) ? std::move(outline) : nullptr;
  }

  // FreeType reads the file itself, as glyphs are asked for.
  static std::unique_ptr<FontOutline> OpenFile(const std::filesystem::path& file,
                                               std::string& error) {
    // data_ stays empty here, since the face reads from the file.
    std::unique_ptr<FreeTypeOutline> outline(new FreeTypeOutline({}));
    if (!outline->StartLibrary(error)) {
      return nullptr;
    }
    FT_Face face = nullptr;
    const FT_Error e = FT_New_Face(outline->library_.get(), file.c_str(), 0, &face);
    return outline->Finish(e, face, error) ? std::move(outline) : nullptr;
  }

  uint32_t GlyphIndex(uint32_t codepoint) const override {
    return FT_Get_Char_Index(face_.get(), codepoint);
  }

  float UnitsPerEm() const override { return static_cast<float>(face_->units_per_EM); }

  LineMetrics Lines() const override {
    const FT_Face face = face_.get();
    const float ascent = face->ascender;
    const float descent = face->descender;
    // FreeType's height is the distance from baseline to baseline, so the gap is what the ascent
    // and descent leave over: 1900, -500 and a height of 2450 give 50.
    return {ascent, descent, static_cast<float>(face->height) - (ascent - descent)};
  }

  GlyphRaster Rasterise(uint32_t glyph, int pixelSize) override {
    GlyphRaster raster;
    const FT_Face face = face_.get();
    // Atlases of different sizes share this outline, so the size is set again whenever it differs
    // from the last one used. pixelSize_ is stored only after success, so a failed size is tried
    // again on the next call.
    if (pixelSize != pixelSize_) {
      if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        return raster;
      }
      pixelSize_ = pixelSize;
    }
    // Unhinted outlines at exact scale keep the letter shapes and advances of the design.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
      return raster;
    }
    const FT_GlyphSlot slot = face->glyph;
    // The linear advance is 16.16 fixed point, so 786432 means 12 pixels. It is stored before the
    // blank checks below because a space has no contours but must still move the pen.
    raster.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_contours <= 0 ||
        FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
      return raster;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) {
      return raster;
    }
    raster.width = static_cast<int>(bitmap.width);
    raster.height = static_cast<int>(bitmap.rows);
    raster.xOffset = slot->bitmap_left;
    // bitmap_top counts upwards from the baseline and yOffset downwards: a top row 10 pixels above
    // it gives -10.
    raster.yOffset = -slot->bitmap_top;
    raster.coverage.resize(static_cast<size_t>(raster.width) * raster.height);
    // A negative pitch means the rows are stored bottom-up from the buffer's start.
    const unsigned char* top =
        bitmap.pitch >= 0
            ? bitmap.buffer
            : bitmap.buffer + static_cast<ptrdiff_t>(raster.height - 1) * -bitmap.pitch;
    for (int row = 0; row < raster.height; ++row) {
      // Adding the pitch moves one row down with either sign. With a pitch of -16 and 5 rows, top
      // lies 64 bytes in and row 4 is the buffer's start. Rows are copied one by one because the
      // pitch may be wider than the bitmap, while coverage has no gaps.
      const unsigned char* source = top + static_cast<ptrdiff_t>(row) * bitmap.pitch;
      std::memcpy(&raster.coverage[static_cast<size_t>(row) * raster.width], source,
                  static_cast<size_t>(raster.width));
    }
    return raster;
  }

  float Kerning(uint32_t leftGlyph, uint32_t rightGlyph) const override {
    if (!FT_HAS_KERNING(face_.get())) {
      return 0.0f;
    }
    FT_Vector kern{0, 0};
    // Unscaled kerning is in font units and does not depend on the pixel size last set;
    // GlyphAtlas::KernAdvance scales it.
    if (FT_Get_Kerning(face_.get(), leftGlyph, rightGlyph, FT_KERNING_UNSCALED, &kern) != 0) {
      return 0.0f;
    }
    return static_cast<float>(kern.x);
  }

 private:
  explicit FreeTypeOutline(std::vector<unsigned char> data) : data_(std::move(data)) {}

  bool StartLibrary(std::string& error) {
    FT_Library library = nullptr;
    if (const FT_Error e = FT_Init_FreeType(&library); e != 0) {
      error = "font library unavailable (" + FreeTypeReason(e) + ")";
      return false;
    }
    library_.reset(library);
    return true;
  }

  // Takes the face FreeType opened (or the error it gave) and checks it can draw letters.
  bool Finish(FT_Error opened, FT_Face face, std::string& error) {
    if (opened != 0) {
      error = "not a readable font (" + FreeTypeReason(opened) + ")";
      return false;
    }
    // Owned from here on, so the refusals below also close the face.
    face_.reset(face);
    // Units per em is a divisor in FontFace::Metrics and in the atlas scale, so zero is refused
    // here.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
      error = "not a scalable font";
      return false;
    }
    // FT_Get_Char_Index looks in the selected map, and GlyphIndex passes it Unicode code points.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
      error = "font has no Unicode character map";
      return false;
    }
    return true;
  }

  // The face reads from data_ for its whole life: declared first, destroyed last.
  std::vector<unsigned char> data_;
  // Members are destroyed in reverse order: the face closes first, then its library, then the
  // bytes. FT_Done_FreeType also destroys the faces still open, so closing a face after it would
  // touch freed memory.
  std::unique_ptr<FT_LibraryRec_, LibraryCloser> library_;
  std::unique_ptr<FT_FaceRec_, FaceCloser> face_;
  int pixelSize_ = 0;
};

}  // namespace

std::unique_ptr<FontOutline> FontOutline::FromBytes(std::vector<unsigned char> data,
                                                    std::string& error) {
  return FreeTypeOutline::Open(std::move(data), error);
}

std::unique_ptr<FontOutline> FontOutline::FromFile(const std::filesystem::path& file,
                                                   std::string& error) {
  return FreeTypeOutline::OpenFile(file, error);
}

}  // namespace engine
