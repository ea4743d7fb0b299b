/*
 * Builds and parses path segments that tell siblings of one name apart by rank. SegmentAmong and
 * FindSegment count in the same list order, so a segment leads back to its object while the
 * siblings and their names stay unchanged.
 */
#include "engine/core/object_path.h"

#include <charconv>

#include "engine/core/scene_object.h"

namespace engine {

std::string CleanObjectName(std::string name) {
  for (char& c : name) {
    if (c == kSiblingMark) {
      c = '_';
    }
  }
  return name;
}

std::string PathSegment(std::string_view name, int rank) {
  std::string segment(name);
  if (rank > 1) {
    segment += kSiblingMark + std::to_string(rank);
  }
  return segment;
}

std::optional<std::pair<std::string_view, int>> ParsePathSegment(std::string_view segment) {
  const size_t mark = segment.find(kSiblingMark);
  if (mark == std::string_view::npos) {
    return std::pair{segment, 1};
  }
  const std::string_view digits = segment.substr(mark + 1);
  int rank = 0;
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, rank);
  // from_chars stops at the first non-digit, so "2x" fails on ptr; "-3" parses but fails on the
  // rank, and an overflow sets ec.
  if (digits.empty() || digits.front() == '0' || ec != std::errc() || ptr != end || rank < 2) {
    return std::nullopt;
  }
  return std::pair{segment.substr(0, mark), rank};
}

SceneObject* FindSegment(const std::vector<std::unique_ptr<SceneObject>>& siblings,
                         std::string_view segment) {
  const auto parsed = ParsePathSegment(segment);
  if (!parsed) {
    return nullptr;
  }
  int seen = 0;
  for (const auto& sibling : siblings) {
    // The count rises only on a name match: "Group#2" among Group, Other, Group is met at the
    // third.
    if (sibling->Name() == parsed->first && ++seen == parsed->second) {
      return sibling.get();
    }
  }
  return nullptr;
}

std::string SegmentAmong(const std::vector<std::unique_ptr<SceneObject>>& siblings,
                         const SceneObject& object) {
  int rank = 1;
  for (const auto& sibling : siblings) {
    if (sibling.get() == &object) {
      break;
    }
    rank += sibling->Name() == object.Name() ? 1 : 0;
  }
  return PathSegment(object.Name(), rank);
}

}  // namespace engine
