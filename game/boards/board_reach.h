#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class World;
}  // namespace engine
class CellGroup;

// Whether the player can still take hold of a group: window elements that catch the pointer
// (the board window's buttons, a banner) lie over parts of the view.
namespace boards {

// A point on the screen (pixels, origin bottom-left) where one of the group's pieces shows
// its picture, inside the screen and over no window element that catches the pointer, as the
// main camera sees it; nothing when there is none. Other groups lying on top do not count:
// the player can move them away.
std::optional<glm::vec2> PressablePoint(engine::World& world, const CellGroup& group);

// A dropped group the pointer cannot press any more is moved in steps towards `refuge` (a
// local position of the group) until it can be pressed, and onto it at the latest. A group in
// reach is left where it lies. True when the group was moved.
bool KeepInReach(engine::World& world, CellGroup& group, glm::vec3 refuge);

}  // namespace boards
