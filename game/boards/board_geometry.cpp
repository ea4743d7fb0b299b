/*
 * Derives cell sizes from the picture scale, then positions, bake layout and atlas size from those
 * cells. The units lost when a cell size is cut therefore carry through these results, and callers
 * must pass the same cut size throughout. No state is kept here; chance comes in through the
 * caller's RandomRange.
 */
#include "game/boards/board_geometry.h"

#include <algorithm>

namespace boards {

int32_t Trunc(float value) {
  return static_cast<int32_t>(value);
}

glm::vec2 PictureScale(int32_t width, int32_t height) {
  return {static_cast<float>(width) * kUnitsPerPixel, static_cast<float>(height) * kUnitsPerPixel};
}

CellSize CellSizes(glm::vec2 pictureScale, int32_t sizeBoardX, int32_t sizeBoardY) {
  // The remainder is dropped: 1600 units over 6 columns give cells of 266, and 4 units stay
  // uncovered.
  return {Trunc(pictureScale.x) / sizeBoardX, Trunc(pictureScale.y) / sizeBoardY};
}

float DockValue(CellSize cell, int32_t divisor) {
  return static_cast<float>(std::min(cell.x, cell.y) / divisor);
}

glm::vec3 RightPosition(const DC_Cell& d) {
  const int32_t cX = d.sizeCellX;
  const int32_t cY = d.sizeCellY;
  const int32_t x = d.posX * cX + cX / 2 - (cX * d.sizeBoardX) / 2;
  // Rows count downwards while y grows upwards, hence the subtraction: with 4 rows of 100, row 0
  // lies at 200 - 0 - 50 = 150.
  const int32_t y = (d.sizeBoardY * cY) / 2 - d.posY * cY - cY / 2;
  return {static_cast<float>(x), static_cast<float>(y), 0.0f};
}

TextureWindow AtlasWindow(const DC_Cell& d) {
  const float bX = static_cast<float>(d.sizeBoardX);
  const float bY = static_cast<float>(d.sizeBoardY);
  return {{1.0f / bX, 1.0f / bY},
          {static_cast<float>(d.posX) / bX, 1.0f - static_cast<float>(d.posY + 1) / bY}};
}

TextureWindow PictureWindow(const DC_Cell& d) {
  const float bX = static_cast<float>(d.sizeBoardX);
  const float bY = static_cast<float>(d.sizeBoardY);
  // The y offset is negative and relies on wrapping: row 0 of 4 gives -0.375, which samples like
  // 0.625, half a cell below the cell's lower edge at 0.75.
  return {{static_cast<float>(d.sizeCellX) / d.sizePictX * 2.0f,
           static_cast<float>(d.sizeCellY) / d.sizePictY * 2.0f},
          {static_cast<float>(d.posX) / bX - 0.5f / bX,
           -static_cast<float>(d.posY + 1) / bY - 0.5f / bY}};
}

glm::vec3 BakePosition(int32_t camX, int32_t posX, int32_t posY, int32_t sizeBoardX,
                       int32_t sizeBoardY, CellSize cell) {
  const int32_t x = camX + 2 * cell.x * posX - cell.x * (sizeBoardX - 1);
  const int32_t y = cell.y * (sizeBoardY - 1) - 2 * cell.y * posY;
  return {static_cast<float>(x), static_cast<float>(y), 0.0f};
}

glm::ivec2 RenderTargetSize(glm::vec2 pictureScale) {
  return {2 * Trunc(pictureScale.x), 2 * Trunc(pictureScale.y)};
}

int32_t MaxPictureSide(int32_t maxTargetSide) {
  int32_t side = maxTargetSide;
  // For a limit of 4096, side 1281 still needs 4098 pixels after cutting, while 1280 needs exactly
  // 4096.
  while (side > 1 && RenderTargetSize(PictureScale(side, side)).x > maxTargetSide) {
    --side;
  }
  return side;
}

glm::ivec2 AtlasSize(int32_t sizeBoardX, int32_t sizeBoardY, CellSize cell) {
  return {2 * sizeBoardX * cell.x, 2 * sizeBoardY * cell.y};
}

glm::ivec2 BakeReadOrigin(glm::vec2 pictureScale, int32_t sizeBoardX, int32_t sizeBoardY,
                          CellSize cell) {
  return {Trunc(pictureScale.x) - sizeBoardX * cell.x, Trunc(pictureScale.y) - sizeBoardY * cell.y};
}

glm::vec2 ScatterPoint(const RandomRange& random) {
  const int32_t side = random(0, 2);
  // The upper bound is exclusive, so the left band ends at -251 while the right one starts at 250.
  const int32_t x = side != 0 ? random(-kScatterHalfWidth, -kScatterInner)
                              : random(kScatterInner, kScatterHalfWidth);
  const int32_t y = random(-kScatterHalfHeight, kScatterHalfHeight);
  return {static_cast<float>(x), static_cast<float>(y)};
}

glm::vec3 MosaicSlot(int32_t j, int32_t i, int32_t sizeBoardX, int32_t sizeBoardY, CellSize cell) {
  const int32_t x = cell.x * j + cell.x / 2 - (sizeBoardX * cell.x) / 2;
  // With an odd cell height and an even row count this lies one unit below RightPosition: for 4
  // rows of 101, the bottom slot is at -152 and the right position at -151.
  const int32_t y = cell.y * i + cell.y / 2 - (sizeBoardY * cell.y) / 2;
  return {static_cast<float>(x), static_cast<float>(y), 0.0f};
}

namespace {

void Append(DC_CellDraw& draw, int32_t joint, bool inverted) {
  draw.joints.push_back(joint);
  draw.invs.push_back(inverted);
}

void AppendRandom(DC_CellDraw& draw, int32_t maskCount, const RandomRange& random) {
  // Drawn into locals because the evaluation order of call arguments is unspecified. maskCount
  // must be at least 2, or the range is empty; 0 is kept for border sides.
  const int32_t joint = random(1, maskCount);
  const bool inverted = random(0, 2) != 0;
  Append(draw, joint, inverted);
}

}  // namespace

DC_CellDraw CutJoints(int32_t posX, int32_t posY, int32_t sizeBoardX, int32_t sizeBoardY,
                      const DC_CellDraw* above, const DC_CellDraw* left, int32_t maskCount,
                      const RandomRange& random) {
  // Sides are appended as top, right, bottom, left, and the indices below depend on that order.
  DC_CellDraw draw;
  if (posY == 0) {
    Append(draw, 0, false);
  } else {
    // The shared edge takes the upper piece's bottom mask with the flag reversed, so that piece
    // must be cut first.
    Append(draw, above->joints.at(2), !above->invs.at(2));
  }
  if (posX == sizeBoardX - 1) {
    Append(draw, 0, false);
  } else {
    AppendRandom(draw, maskCount, random);
  }
  if (posY == sizeBoardY - 1) {
    Append(draw, 0, false);
  } else {
    AppendRandom(draw, maskCount, random);
  }
  if (posX == 0) {
    Append(draw, 0, false);
  } else {
    Append(draw, left->joints.at(1), !left->invs.at(1));
  }
  return draw;
}

bool AreNeighbours(const DC_Cell& a, const DC_Cell& b) {
  const int32_t dx = a.posX - b.posX;
  const int32_t dy = a.posY - b.posY;
  return (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
}

}  // namespace boards
