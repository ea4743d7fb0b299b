#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/boards/dc_cell.h"
#include "game/boards/dc_cell_draw.h"

// The pure arithmetic of a board: grid sizes, right positions, texture windows, bake layout,
// first layouts and edge cutting. Grid values are 32-bit integers with truncating division,
// converted to float at the end; texture windows are float. No scene, no GPU.
namespace boards {

// Board units per picture pixel.
inline constexpr float kUnitsPerPixel = 1.6f;

// The random source of the edge cutting and the first layouts: an integer in [min, maxExclusive).
using RandomRange = std::function<int32_t(int32_t min, int32_t maxExclusive)>;

// Cuts toward zero, as a float-to-int conversion does.
int32_t Trunc(float value);

// The shown picture's size in board units for a texture of width x height pixels.
glm::vec2 PictureScale(int32_t width, int32_t height);

struct CellSize {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const CellSize&) const = default;
};

// trunc(picture size) / pieces, per axis.
CellSize CellSizes(glm::vec2 pictureScale, int32_t sizeBoardX, int32_t sizeBoardY);

// min(cell x, cell y) / divisor in integers, as float (jigsaw and logic 4, mosaic 2).
float DockValue(CellSize cell, int32_t divisor);

// The centre of the piece's cell in the solved picture (board space, row 0 on top, z = 0).
glm::vec3 RightPosition(const DC_Cell& data);

struct TextureWindow {
  glm::vec2 scale{1};
  glm::vec2 offset{0};
};

// The display quad's window into the piece atlas: the piece's two-by-two-cell block.
TextureWindow AtlasWindow(const DC_Cell& data);

// The picture layer's window into the picture: two cells wide and high, starting half a cell
// left of and below the cell (sampled with wrap-around).
TextureWindow PictureWindow(const DC_Cell& data);

// Where the group of the piece at (posX, posY) stands while the pieces are baked: grid points
// two cells apart, centred on the drawing camera's x (camX, already cut) and on y = 0.
glm::vec3 BakePosition(int32_t camX, int32_t posX, int32_t posY, int32_t sizeBoardX,
                       int32_t sizeBoardY, CellSize cell);

// The drawing camera's target: twice the cut picture size, so one pixel covers one board unit
// under an orthographic size of trunc(picture height).
glm::ivec2 RenderTargetSize(glm::vec2 pictureScale);

// The longest picture side whose drawing target stays within `maxTargetSide` pixels a side
// (1280 for 4096): larger pictures are scaled down to it when loaded.
int32_t MaxPictureSide(int32_t maxTargetSide);

// The piece atlas: two cells per piece each way.
glm::ivec2 AtlasSize(int32_t sizeBoardX, int32_t sizeBoardY, CellSize cell);

// Bottom-left pixel of the bake layout inside the render target. The layout is centred on the
// camera, so it starts where the target's margin (cut picture size minus the pieces' extent)
// ends; reading from the target's corner instead would shift every piece by that margin.
glm::ivec2 BakeReadOrigin(glm::vec2 pictureScale, int32_t sizeBoardX, int32_t sizeBoardY,
                          CellSize cell);

// The jigsaw's scatter bands: |x| in [inner, half width), |y| < half height.
inline constexpr int32_t kScatterInner = 250;
inline constexpr int32_t kScatterHalfWidth = 450;
inline constexpr int32_t kScatterHalfHeight = 250;

// Jigsaw scatter: a point in one of the two bands beside the picture. Draws side, x, y.
glm::vec2 ScatterPoint(const RandomRange& random);

// Mosaic grid slot of column j, row i counted from the bottom.
glm::vec3 MosaicSlot(int32_t j, int32_t i, int32_t sizeBoardX, int32_t sizeBoardY, CellSize cell);

// Edge shapes of the piece at (posX, posY). `above` and `left` are the already cut records of
// the neighbours (unused on the border, may be null there); inner right and bottom sides draw
// a mask in [1, maskCount) and then a flag, right side first.
DC_CellDraw CutJoints(int32_t posX, int32_t posY, int32_t sizeBoardX, int32_t sizeBoardY,
                      const DC_CellDraw* above, const DC_CellDraw* left, int32_t maskCount,
                      const RandomRange& random);

// Four-neighbourhood of two pieces' grid positions.
bool AreNeighbours(const DC_Cell& a, const DC_Cell& b);

}  // namespace boards
