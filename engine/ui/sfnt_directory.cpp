/*
 * Checks that a font's table directory and each table it lists lie inside the given bytes, and
 * returns a message for the first problem found. The big-endian readers do no bounds check of
 * their own, so each size test has to stay ahead of the reads that depend on it. What the tables
 * contain is not looked at.
 */
#include "engine/ui/sfnt_directory.h"

namespace engine {
namespace {

constexpr size_t kHeaderBytes = 12;
constexpr size_t kEntryBytes = 16;

uint32_t Read32(std::span<const unsigned char> bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
         (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
}

uint16_t Read16(std::span<const unsigned char> bytes, size_t at) {
  return static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

// Bytes outside printable ASCII become '?', so a damaged tag can still go into an error message.
std::string Tag(std::span<const unsigned char> bytes, size_t at) {
  std::string tag;
  for (size_t i = 0; i < 4; ++i) {
    const unsigned char c = bytes[at + i];
    tag += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
  }
  return tag;
}

}  // namespace

std::string SfntDirectoryProblem(std::span<const unsigned char> bytes) {
  if (bytes.size() < kHeaderBytes) {
    return "file too short for a font (" + std::to_string(bytes.size()) + " bytes)";
  }
  size_t start = 0;
  if (Tag(bytes, 0) == "ttcf") {
    // A collection: the first font's directory is what gets read.
    if (bytes.size() < 16) {
      return "font collection cut short in its header";
    }
    start = Read32(bytes, 12);
    // The subtraction cannot wrap, since at least a header's worth of bytes was checked above.
    // Passing it means a whole header fits at `start`.
    if (start > bytes.size() - kHeaderBytes) {
      return "font collection names a font beyond the end of the file";
    }
  }
  const uint32_t version = Read32(bytes, start);
  if (version != 0x00010000 && Tag(bytes, start) != "true" && Tag(bytes, start) != "OTTO") {
    return "not a TrueType or OpenType font";
  }
  const size_t tables = Read16(bytes, start + 4);
  if (tables == 0) {
    return "font lists no tables";
  }
  // Ten tables in a plain font need 12 + 10 * 16 = 172 bytes.
  const size_t directoryEnd = start + kHeaderBytes + tables * kEntryBytes;
  if (directoryEnd > bytes.size()) {
    return "font cut short: its table directory needs " + std::to_string(directoryEnd) +
           " bytes, the file has " + std::to_string(bytes.size());
  }
  for (size_t i = 0; i < tables; ++i) {
    const size_t entry = start + kHeaderBytes + i * kEntryBytes;
    // Widened to 64 bits so that the sum cannot wrap: 0xFFFFFFFF + 1 would be 0 in 32 bits and
    // pass. Offsets count from the beginning of the file, in a collection too, so `start` is not
    // added.
    const uint64_t offset = Read32(bytes, entry + 8);
    const uint64_t length = Read32(bytes, entry + 12);
    if (offset + length > bytes.size()) {
      return "font cut short: table '" + Tag(bytes, entry) + "' ends at byte " +
             std::to_string(offset + length) + ", the file has " + std::to_string(bytes.size());
    }
  }
  return {};
}

}  // namespace engine
