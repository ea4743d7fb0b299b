#pragma once

// The board's sound effects, by store path (synthesised at build time into Sounds/).
namespace boards {

inline constexpr const char* kSoundPickUp = "Sounds/pick_up";
inline constexpr const char* kSoundDrop = "Sounds/drop";
inline constexpr const char* kSoundSnap = "Sounds/snap";
inline constexpr const char* kSoundJoin = "Sounds/join";
inline constexpr const char* kSoundFanfare = "Sounds/fanfare";

}  // namespace boards
