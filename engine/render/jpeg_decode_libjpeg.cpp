// JPEG through libjpeg-turbo. Its errors leave by longjmp back into JpegReader::Read, which
// holds no object with a destructor; the decoder state and the pixels live one frame up, so
// they are released normally whichever way the read ends.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "engine/render/image_decode.h"

namespace engine {
namespace {

struct JpegError {
  jpeg_error_mgr manager;  // first: libjpeg hands callbacks a pointer to it
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void FailJpeg(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  info->err->format_message(info, error->message);
  std::longjmp(error->jump, 1);
}

// libjpeg reports cut or corrupt data as a warning and fills the rest in grey; such a picture
// is refused like any broken one.
void OnJpegMessage(j_common_ptr info, int level) {
  if (level < 0) {
    FailJpeg(info);
  }
}

class JpegReader {
 public:
  JpegReader() {
    info_.err = jpeg_std_error(&error_.manager);
    error_.manager.error_exit = FailJpeg;
    error_.manager.emit_message = OnJpegMessage;
    error_.message[0] = '\0';
  }
  ~JpegReader() {
    if (created_) {
      jpeg_destroy_decompress(&info_);
    }
  }
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;

  bool Read(std::span<const uint8_t> file, int maxSide, DecodedImage& image, std::string& error) {
    if (setjmp(error_.jump) != 0) {
      error = std::string("broken JPEG data (") + error_.message + ")";
      return false;
    }
    jpeg_create_decompress(&info_);
    created_ = true;
    jpeg_mem_src(&info_, file.data(), static_cast<unsigned long>(file.size()));
    if (jpeg_read_header(&info_, TRUE) != JPEG_HEADER_OK) {
      error = "broken JPEG header";
      return false;
    }
    if (std::string refusal = SizeRefusal(info_.image_width, info_.image_height, maxSide);
        !refusal.empty()) {
      error = std::move(refusal);
      return false;
    }
    info_.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info_);
    const size_t rowBytes = static_cast<size_t>(info_.output_width) * 4;
    image.width = static_cast<int>(info_.output_width);
    image.height = static_cast<int>(info_.output_height);
    image.rgba.assign(rowBytes * info_.output_height, 0);
    while (info_.output_scanline < info_.output_height) {
      JSAMPROW row = &image.rgba[info_.output_scanline * rowBytes];
      jpeg_read_scanlines(&info_, &row, 1);
    }
    jpeg_finish_decompress(&info_);
    return true;
  }

 private:
  jpeg_decompress_struct info_{};
  JpegError error_{};
  bool created_ = false;
};

}  // namespace

bool DecodeJpeg(std::span<const uint8_t> file, int maxSide, DecodedImage& image,
                std::string& error) {
  JpegReader reader;
  DecodedImage decoded;
  if (!reader.Read(file, maxSide, decoded, error)) {
    return false;
  }
  image = std::move(decoded);
  return true;
}

}  // namespace engine
