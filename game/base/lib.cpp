/*
 * Clones templates into the scene, clears and relayers subtrees, and parses short texts.
 * CloneAndPlace does the cloning for the AddObject below and for the component templates in the
 * header, so the null check and the local reset live in one place. The pointer forms of the text
 * helpers turn null into a plain result and leave the parsing to the string_view forms.
 */
#include "game/base/lib.h"

#include <charconv>

#include "engine/core/anchored_position.h"

engine::SceneObject& Lib::CloneAndPlace(engine::SceneObject* obj, engine::SceneObject* parent) {
  if (obj == nullptr) {
    throw std::invalid_argument("Lib::AddObject: the template object is null");
  }
  engine::SceneObject& clone = obj->GetWorld().Clone(*obj, nullptr);
  // The resets below must come after this call: keeping the world placement rewrites the local
  // one, so values set earlier would be lost.
  clone.SetParent(parent, true);
  clone.SetLocalPosition(glm::vec3(0.0f));
  clone.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  clone.SetLocalScale(glm::vec3(1.0f));
  return clone;
}

engine::SceneObject* Lib::AddObject(engine::SceneObject* obj, engine::SceneObject* parent) {
  engine::SceneObject& clone = CloneAndPlace(obj, parent);
  for (engine::Component* component : clone.Components()) {
    if (auto* anchored = dynamic_cast<engine::IAnchoredPosition*>(component)) {
      anchored->SetAnchoredPosition3D(glm::vec3(0.0f));
      // Only the first component with an anchored position is reset.
      break;
    }
  }
  return &clone;
}

void Lib::RemoveObjects(engine::SceneObject* root) {
  if (root == nullptr) {
    throw std::invalid_argument("Lib::RemoveObjects: the root is null");
  }
  engine::World& world = root->GetWorld();
  for (engine::SceneObject* child : root->Children()) {
    child->SetActive(false);
    world.Destroy(*child);
  }
}

void Lib::SetLayer(engine::SceneObject* obj, int layer, bool includeChildren) {
  if (obj == nullptr) {
    throw std::invalid_argument("Lib::SetLayer: the object is null");
  }
  obj->SetLayer(layer);
  if (includeChildren) {
    for (engine::SceneObject* child : obj->Children()) {
      SetLayer(child, layer, true);
    }
  }
}

namespace {
bool IsSpace(char c) {
  // The range from tab to carriage return also covers line feed, vertical tab and form feed.
  return c == ' ' || (c >= '\t' && c <= '\r');
}
}  // namespace

std::int32_t Lib::ConvertToInt(std::string_view value) {
  while (!value.empty() && IsSpace(value.front())) {
    value.remove_prefix(1);
  }
  while (!value.empty() && IsSpace(value.back())) {
    value.remove_suffix(1);
  }
  bool negative = false;
  if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  // from_chars accepts a minus sign itself, so without this check "+-5" would give -5 and "--5"
  // would give 5.
  if (value.empty() || value.front() == '+' || value.front() == '-') {
    return 0;
  }
  // Parsed in 64 bits because the magnitude of "-2147483648" does not fit in 32; the range is
  // checked once the sign is applied.
  std::int64_t magnitude = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), magnitude);
  // Stopping before the end means trailing characters, so "12a" gives 0 and not 12.
  if (error != std::errc() || end != value.data() + value.size()) {
    return 0;
  }
  const std::int64_t result = negative ? -magnitude : magnitude;
  if (result < INT32_MIN || result > INT32_MAX) {
    return 0;
  }
  return static_cast<std::int32_t>(result);
}

std::int32_t Lib::ConvertToInt(const std::string* value) {
  return value == nullptr ? 0 : ConvertToInt(std::string_view(*value));
}

std::vector<std::string> Lib::ParseStr(std::string_view data, std::string_view split) {
  // An empty separator would match at start without moving it, and the loop below would never end.
  if (split.empty()) {
    return {std::string(data)};
  }
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = data.find(split, start);
    if (at == std::string_view::npos) {
      // The rest after the last separator, possibly empty: "a,b," split at "," gives "a", "b" and
      // "".
      pieces.emplace_back(data.substr(start));
      return pieces;
    }
    pieces.emplace_back(data.substr(start, at - start));
    start = at + split.size();
  }
}

std::vector<std::string> Lib::ParseStr(const std::string* data, const std::string* split) {
  return ParseStr(data == nullptr ? std::string_view() : std::string_view(*data),
                  split == nullptr ? std::string_view() : std::string_view(*split));
}
