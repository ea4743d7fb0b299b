#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Decodes UTF-8; malformed sequences become U+FFFD each, so bad text still shows something.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
