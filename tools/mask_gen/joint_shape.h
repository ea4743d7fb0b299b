#pragma once

#include <glm/glm.hpp>

#include <vector>

// Edge masks of the jigsaw pieces, drawn for the top side of a piece's drawing layer: u, v in
// 0..1 with v = 0 at the bottom, the piece's own cell spanning [0.25, 0.75] on both axes.
namespace maskgen {

inline constexpr int kMaskSize = 256;
inline constexpr float kEdgeLine = 0.75f;
// Width of the antialiased border, 1.5 texels.
inline constexpr float kAntialiasWidth = 1.5f / kMaskSize;

// A knob: an elliptic head on a neck, standing on the edge line.
struct JointShape {
  float headRadiusU;  // half width of the head
  float headRadiusV;  // half height of the head
  float headCentreV;  // height of the head's centre above the edge line
  float neckHalfWidth;
  float offsetU;  // sideways shift of the whole knob from the middle of the side
  float tilt;     // lean of the knob in radians, positive towards +u
};

// Index 0 is the straight side; 1.. are the knob shapes. Returns the number of masks.
int JointCount();
// Signed distance (uv units, negative inside the covered part) of mask `index` at `uv`.
float JointDistance(int index, glm::vec2 uv);
// Coverage M(u, v) of the piece that owns the tab: 1 below the edge and inside the knob.
float JointCoverage(int index, glm::vec2 uv);

// White RGBA pixels of mask `index`, coverage in alpha, first row at the top (v = 1).
std::vector<unsigned char> JointPixels(int index);

// Every mask in one texture, so that pieces with different edges share one draw call: a grid
// of kMaskSize cells, kAtlasColumns across and kAtlasRows up. Mask i lies in column
// i % kAtlasColumns and row i / kAtlasColumns counted from the bottom (v = 0); unused cells are
// transparent. Powers of two, so that a cell's place in the atlas is exact in a shader.
inline constexpr int kAtlasColumns = 4;
inline constexpr int kAtlasRows = 2;
inline constexpr int kAtlasWidth = kAtlasColumns * kMaskSize;
inline constexpr int kAtlasHeight = kAtlasRows * kMaskSize;
// The atlas's RGBA pixels, first row at the top; empty when the masks do not fit its cells.
std::vector<unsigned char> AtlasPixels();

}  // namespace maskgen
