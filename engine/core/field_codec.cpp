/*
 * Builds the error texts for refused field values and converts quaternions, whose JSON form puts w
 * last.
 */
#include "engine/core/field_codec.h"

#include <algorithm>

namespace engine {

namespace detail {
void ThrowFieldType(const char* expected, const nlohmann::json& got) {
  std::string text = got.dump();
  if (text.size() > 60) {
    // 57 characters plus the three dots keep the quoted value at 60.
    text = text.substr(0, 57) + "...";
  }
  throw FieldError(std::string("expected ") + expected + ", got " + text);
}

void ThrowDoesNotFit(const nlohmann::json& got, const char* type) {
  throw FieldError("the value " + got.dump() + " does not fit " + type);
}
}  // namespace detail

nlohmann::json FieldCodec<glm::quat>::Write(const glm::quat& value, const WriteContext&) {
  return {value.x, value.y, value.z, value.w};
}

void FieldCodec<glm::quat>::Read(glm::quat& value, const nlohmann::json& json, ReadContext&) {
  const bool numbers = json.is_array() &&
                       std::all_of(json.begin(), json.end(), [](auto& v) { return v.is_number(); });
  const auto at = [&json](std::size_t i) {
    return detail::NumberAs<float>(json[i], "a 32-bit float");
  };
  if (numbers && json.size() == 4) {
    // The glm constructor takes w first, so [0, 0, 0, 1] passes at(3) = 1 as w and gives the
    // identity.
    value = glm::quat(at(3), at(0), at(1), at(2));
  } else if (numbers && json.size() == 3) {
    // The angles are turned into radians first: [0, 90, 0] is a quarter turn about y.
    value = glm::quat(glm::radians(glm::vec3(at(0), at(1), at(2))));
  } else {
    detail::ThrowFieldType("[x, y, z, w] or Euler degrees [x, y, z]", json);
  }
}

}  // namespace engine
