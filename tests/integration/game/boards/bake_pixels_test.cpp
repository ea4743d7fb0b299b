#include <cmath>
#include <map>
#include <vector>

#include "engine/core/resource_store.h"
#include "engine/render/texture.h"
#include "game/base/lib.h"
#include "game/boards/board_puzzle.h"
#include "game/boards/cell.h"
#include "game/boards/cell_draw.h"
#include "game/boards/cell_group.h"
#include "game/boards/piece_shape.h"
#include "tests/integration/game/boards/gl_board_world.h"

namespace {

// Coverage of every board point by the baked pieces, read from the atlas the way each display
// quad samples it: the piece's quad (two cells, centred on its right position) maps its block
// of the atlas one pixel per board unit.
class BakePixels : public GlBoardWorld {
 protected:
  float CoverageAt(const Board_Puzzle& board, glm::vec2 point) const {
    const int cX = board.sizeCellX;
    const int cY = board.sizeCellY;
    float sum = 0;
    for (const auto& [key, group] : board.groups) {
      const Cell& piece = *group->cells.at(0);
      const glm::vec2 local = point - (glm::vec2(piece.rightPos) - glm::vec2(cX, cY));
      const int px = static_cast<int>(std::floor(local.x));
      const int py = static_cast<int>(std::floor(local.y));
      if (px < 0 || py < 0 || px >= 2 * cX || py >= 2 * cY) {
        continue;
      }
      const int ax = 2 * cX * piece.data.posX + px;
      const int ay = 2 * cY * (board.sizeBoardY - 1 - piece.data.posY) + py;
      sum += static_cast<float>(board.texPuzzle->GetPixel(ax, ay).a) / 255.0f;
    }
    return sum;
  }

  static void PictureLayerOnly(engine::SceneObject& clone) {
    engine::SceneObject* draw = clone.Find("Templates/Group/Piece/Draw");
    ASSERT_NE(draw, nullptr);
    for (engine::SceneObject* layer : draw->Children()) {
      layer->SetActive(layer->Name() == "Picture");
    }
  }
};

TEST_F(BakePixels, PiecesOfASolvedBoardTileThePictureWithoutGapsOrOverlaps) {
  struct Case {
    int piecesX, piecesY, width, height;
  };
  // 300 x 300 on 18 x 18 leaves a 12-pixel margin around the bake layout in the target.
  for (const Case& c : {Case{4, 3, 300, 240}, Case{7, 5, 300, 240}, Case{18, 18, 300, 300}}) {
    SCOPED_TRACE(testing::Message() << c.piecesX << " x " << c.piecesY);
    auto& board = StartBoard<Board_Puzzle>("Boards/Board_Puzzle", c.piecesX, c.piecesY, c.width,
                                           c.height, PictureLayerOnly);
    Step(9);
    ASSERT_NE(board.texPuzzle, nullptr);
    const int halfX = board.sizeCellX * c.piecesX / 2;
    const int halfY = board.sizeCellY * c.piecesY / 2;
    float worst = 0;
    double total = 0;
    int samples = 0;
    // The outermost pixels are the picture's own antialiased edge: no neighbour completes them.
    for (int y = -halfY + 2; y < halfY - 2; ++y) {
      for (int x = -halfX + 2; x < halfX - 2; ++x) {
        const float error = std::abs(CoverageAt(board, {x + 0.5f, y + 0.5f}) - 1.0f);
        worst = std::max(worst, error);
        total += error;
        ++samples;
      }
    }
    EXPECT_LT(worst, 0.03f) << "coverage adds up to one everywhere inside the picture";
    EXPECT_LT(total / samples, 0.002);
    Lib::RemoveObjects(boardRoot);
    Step(2);
  }

  auto& board = StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 4, 3, 300, 240, PictureLayerOnly);
  Step(9);
  ASSERT_NE(board.texPuzzle, nullptr);
  // Nothing of any piece reaches past the picture's border.
  for (int x = -300; x < 300; x += 3) {
    EXPECT_LT(CoverageAt(board, {x + 0.5f, 194.5f}), 0.02f) << x;
    EXPECT_LT(CoverageAt(board, {x + 0.5f, -194.5f}), 0.02f) << x;
  }

  // The pieces are not rectangles: tabs reach over the cell's edges and sockets cut into it.
  for (const auto& [key, group] : board.groups) {
    const Cell& piece = *group->cells.at(0);
    const int baseX = 2 * 120 * piece.data.posX;
    const int baseY = 2 * 128 * (2 - piece.data.posY);
    int offRectangle = 0;
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 240; ++x) {
        const bool inCell = x >= 60 && x < 180 && y >= 64 && y < 192;
        const bool covered = board.texPuzzle->GetPixel(baseX + x, baseY + y).a > 128;
        offRectangle += inCell != covered ? 1 : 0;
      }
    }
    EXPECT_GT(offRectangle, 400) << "piece " << key;
  }
}

// Each side draws the mask its edge record names: wherever the piece's shape (the same masks
// computed on the CPU, as picking uses them) clearly covers or clearly leaves a point, the baked
// piece does too; tabs past the cell's edge and sockets cut into it included.
TEST_F(BakePixels, EverySideShowsTheTabOrSocketOfItsOwnMask) {
  constexpr float kNear = 3.0f / 256.0f;  // three texels of a mask
  auto& board = StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 4, 3, 300, 240, PictureLayerOnly);
  // The drawing objects go with the bake: their edge records first.
  std::map<int, DC_CellDraw> shapes;
  for (const auto& [key, group] : board.groups) {
    shapes[key] = group->cells.at(0)->draw->dataDraw;
  }
  Step(9);
  ASSERT_NE(board.texPuzzle, nullptr);
  const int cX = board.sizeCellX;
  const int cY = board.sizeCellY;
  for (const auto& [key, group] : board.groups) {
    const Cell& piece = *group->cells.at(0);
    const DC_CellDraw& shape = shapes.at(key);
    const int baseX = 2 * cX * piece.data.posX;
    const int baseY = 2 * cY * (board.sizeBoardY - 1 - piece.data.posY);
    int tabs = 0, sockets = 0, wrong = 0;
    for (int y = 0; y < 2 * cY; y += 2) {
      for (int x = 0; x < 2 * cX; x += 2) {
        const glm::vec2 q{(x + 0.5f) / (2.0f * cX), (y + 0.5f) / (2.0f * cY)};
        // Clear of the antialiased outline, which the masks' texels blur a little wider.
        float low = 1, high = 0;
        for (const glm::vec2 d : {glm::vec2(0), glm::vec2(kNear, 0), glm::vec2(-kNear, 0),
                                  glm::vec2(0, kNear), glm::vec2(0, -kNear)}) {
          const float near = boards::PieceCoverage(shape, q + d);
          low = std::min(low, near);
          high = std::max(high, near);
        }
        if (low < 0.99f && high > 0.01f) {
          continue;
        }
        const bool covered = low >= 0.99f;
        const int alpha = board.texPuzzle->GetPixel(baseX + x, baseY + y).a;
        wrong += covered ? (alpha < 240) : (alpha > 15);
        const bool inCell = q.x > 0.25f && q.x < 0.75f && q.y > 0.25f && q.y < 0.75f;
        tabs += covered && !inCell;
        sockets += !covered && inCell;
      }
    }
    EXPECT_EQ(wrong, 0) << "piece " << key;
    const bool inner = piece.data.posX > 0 && piece.data.posX < 3 && piece.data.posY == 1;
    if (inner) {
      EXPECT_GT(tabs + sockets, 0) << "piece " << key << " has tabs or sockets to check";
    }
  }
}

TEST_F(BakePixels, EachDrawingLayerIsOneDrawCallForAllPieces) {
  for (int pieces : {4, 18}) {
    SCOPED_TRACE(testing::Message() << pieces << " x " << pieces);
    auto& board = StartBoard<Board_Puzzle>("Boards/Board_Puzzle", pieces, pieces, 300, 300);
    const auto layers = board.prefGroup->cells.at(0)->draw->Owner().Children().size();
    // Only the drawing camera draws this frame: its calls alone are counted. The two border
    // layers differ only in colour, so they may even share one.
    camera->SetEnabled(false);
    Step();
    EXPECT_GE(renderer->Stats().drawCalls, 1);
    EXPECT_LE(renderer->Stats().drawCalls, static_cast<int>(layers));
    EXPECT_EQ(renderer->Stats().quads, static_cast<int>(layers) * pieces * pieces);
    camera->SetEnabled(true);
    Step(9);
    EXPECT_NE(board.texPuzzle, nullptr);
    Lib::RemoveObjects(boardRoot);
    Step(2);
  }
}

TEST_F(BakePixels, BorderLayersLeaveNoGapAndShowOnThePieces) {
  auto& board = StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 4, 3, 300, 240);
  Step(9);
  ASSERT_NE(board.texPuzzle, nullptr);
  int gaps = 0;
  for (int y = -190; y < 190; y += 2) {
    for (int x = -238; x < 238; x += 2) {
      gaps += CoverageAt(board, {x + 0.5f, y + 0.5f}) < 0.97f ? 1 : 0;
    }
  }
  EXPECT_EQ(gaps, 0);

  // The atlas around a piece differs from the plain picture along its outline: the border.
  const Cell& piece = *board.groups.at(5)->cells.at(0);
  const int baseX = 2 * 120 * piece.data.posX;
  const int baseY = 2 * 128 * (2 - piece.data.posY);
  int darkOrLight = 0;
  for (int i = 0; i < 256; ++i) {
    const glm::u8vec4 edge = board.texPuzzle->GetPixel(baseX + 60 + (i % 120), baseY + 64);
    darkOrLight += edge.a > 0 ? 1 : 0;
  }
  EXPECT_GT(darkOrLight, 0);
}

// The bake is drawn once: the frame after it takes the atlas and stops the drawing camera, while
// the pieces stay hidden for the whole wait.
TEST_F(BakePixels, TheAtlasIsTakenOnceTheBakeIsDrawnAndShownAfterTheWait) {
  auto& board = StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 6, 6, 300, 300);
  Step();  // draws the bake
  EXPECT_EQ(board.texPuzzle, nullptr);
  Step();
  ASSERT_NE(board.texPuzzle, nullptr);
  EXPECT_FALSE(board.camDraw->Enabled());
  const auto shown = [&board] {
    return board.groups.at(0)->cells.at(0)->mesh->Owner().ActiveSelf();
  };
  Step(3);  // 0.083 s after the lay-out
  EXPECT_FALSE(shown());
  Step();
  EXPECT_TRUE(shown());
  // The edge masks served the bake alone (a later bake uploads them again: see the tiling test).
  const auto masks = world->Store().Load<engine::Texture>("Masks/joint_atlas");
  ASSERT_NE(masks, nullptr);
  EXPECT_EQ(masks->Gpu(), nullptr);
}

TEST_F(BakePixels, GpuObjectsReturnToTheirLevelOnceTheBoardIsGone) {
  // A first board uploads what boards share (shaders, masks, the picture); then the level is
  // measured without any board.
  StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 3, 3, 300, 300);
  Step(9);
  Lib::RemoveObjects(boardRoot);
  Step(2);
  const engine::RenderStats level = renderer->Stats();

  auto& board = StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 6, 6, 300, 300);
  Step(9);
  ASSERT_NE(board.texPuzzle, nullptr);
  const engine::RenderStats playing = renderer->Stats();
  EXPECT_GT(playing.textures, level.textures) << "the atlas";
  EXPECT_EQ(playing.framebuffers, level.framebuffers) << "the drawing target is freed once baked";
  EXPECT_FALSE(board.texPuzzle->HoldsCpuPixels()) << "the atlas lives on the GPU alone";

  Lib::RemoveObjects(boardRoot);
  Step(2);
  const engine::RenderStats after = renderer->Stats();
  EXPECT_LE(after.textures, level.textures + 1) << "at most the second picture remains";
  EXPECT_EQ(after.framebuffers, level.framebuffers);
}

TEST_F(BakePixels, EveryPieceIsDrawnInOneBatchDuringPlay) {
  for (int pieces : {6, 18}) {
    auto& board = StartBoard<Board_Puzzle>("Boards/Board_Puzzle", pieces, pieces, 300, 300);
    Step(9);
    ASSERT_NE(board.texPuzzle, nullptr);
    renderer->RedrawInFull();  // a whole frame, not only where something changed
    world->MarkChanged();
    Step();
    const engine::RenderStats stats = renderer->Stats();
    EXPECT_LE(stats.drawCalls, 3) << pieces << " x " << pieces << ": table, background, pieces";
    EXPECT_GE(stats.quads, pieces * pieces);
    Lib::RemoveObjects(boardRoot);
    Step(2);
  }
}

}  // namespace
