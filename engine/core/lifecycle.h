#pragma once

#include <string>

namespace engine {

class Component;
class SceneObject;

// Engine-internal steps of the component lifecycle shared by the World, scene objects,
// cloning and templates. Not for game code.
struct Lifecycle {
  // Marks the component created, schedules its first-frame call and runs OnCreate (guarded).
  static void Create(Component& component);
  // Runs OnCreate for every not yet created component of the active part of the subtree,
  // parents before children (after activation, attaching a clone).
  static void RunCreationCalls(SceneObject& root);
  // Describes a component for log lines: "Board_Puzzle on 'Root/Board'".
  static std::string Describe(const Component& component);
};

}  // namespace engine
