#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;

// Object paths name an object by the names from its root down, joined by '/'. Clones of one
// template share a name, so the second and later siblings of a name carry '#' and their rank
// among them: "Cells/Group", "Cells/Group#2", "Cells/Group#3". Names never hold '#', so the
// mark cannot be read as part of a name. ('/' is only in the names of template holders,
// "[Boards/Board_Puzzle]", which no path looks up.)
inline constexpr char kPathSeparator = '/';
inline constexpr char kSiblingMark = '#';

// The name with each sibling mark replaced by '_'.
std::string CleanObjectName(std::string name);

// "Group" for the first of its name (rank 1), "Group#2" for the second, ...
std::string PathSegment(std::string_view name, int rank);

// The name and rank of one segment: "Group" is {Group, 1}, "Group#2" is {Group, 2}; nothing for
// a mark without a rank of 2 or more in plain digits ("Group#", "Group#1", "Group#02").
std::optional<std::pair<std::string_view, int>> ParsePathSegment(std::string_view segment);

// The sibling one segment names, or null.
SceneObject* FindSegment(const std::vector<std::unique_ptr<SceneObject>>& siblings,
                         std::string_view segment);

// The segment that names `object` among `siblings` (which hold it).
std::string SegmentAmong(const std::vector<std::unique_ptr<SceneObject>>& siblings,
                         const SceneObject& object);

}  // namespace engine
