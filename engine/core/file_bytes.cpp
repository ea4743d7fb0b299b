/*
 * Reads a file into memory in one go, checking its size before and the byte count after. Failures
 * come back as nullopt with a reason.
 */
#include "engine/core/file_bytes.h"

#include <fstream>
#include <system_error>

namespace engine {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                  std::uintmax_t maxBytes, std::string& reason) {
  // With an error_code, file_size reports failure here instead of throwing.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) {
    reason = "cannot read the file (" + error.message() + ")";
    return std::nullopt;
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > maxBytes) {
    reason = "file too large (" + std::to_string(size) + " bytes, at most " +
             std::to_string(maxBytes) + ")";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    reason = "cannot open the file";
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Catches a file that shrank after its size was taken. An empty file passes with 0 of 0 bytes
  // and gives an empty vector, not nullopt.
  if (static_cast<std::uintmax_t>(in.gcount()) != size) {
    reason = "read " + std::to_string(in.gcount()) + " of its " + std::to_string(size) + " bytes";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace engine
