/*
 * Follows a board from set-up through the bake to its first playable layout, for the jigsaw,
 * mosaic and logic boards. Set-up derives sizes from the picture, makes one group per piece and
 * cuts the edges where the board has them. After a short wait in game time the pieces are drawn
 * into one texture, their drawing objects are destroyed and the display quads appear. Tests
 * therefore inspect the drawing layers before the bake and the displayed pieces after it. The
 * remaining tests cover pictures that cannot be used and the release of materials and textures.
 */
#include <set>

#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/render_target.h"
#include "game/base/lib.h"
#include "game/boards/board_geometry.h"
#include "game/boards/board_mosaic.h"
#include "game/boards/board_puzzle.h"
#include "game/boards/board_puzzle_logic.h"
#include "game/boards/cell_draw.h"
#include "tests/unit/game/boards/board_world.h"
#include "tools/mask_gen/joint_shape.h"

namespace {

using BoardSetup = BoardWorld;

// Looks at the first cell only, which is enough while each group still holds a single piece; an
// empty group throws from at().
const Cell& PieceOf(const CellGroup& group) {
  return *group.cells.at(0);
}

TEST_F(BoardSetup, SizesTargetAndGroupsOfA512PictureOnTwoByTwo) {
  auto& board = StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 2, 2);
  EXPECT_EQ(board.pictBack->LocalScale(), glm::vec3(512 * 1.6f, 512 * 1.6f, 1));
  EXPECT_EQ(board.pictOver->LocalScale(), board.pictBack->LocalScale());
  // 512 * 1.6 = 819.2, and half of that truncates to 409; the dock value is a quarter of it,
  // 102.25 cut to 102.
  EXPECT_EQ(board.sizeCellX, 409);
  EXPECT_EQ(board.sizeCellY, 409);
  EXPECT_EQ(board.dockValue, 102.0f);
  // An orthographic size is half the view's height, so 819 covers the target's 1638 pixels at one
  // unit per pixel.
  EXPECT_EQ(board.camDraw->orthographicSize, 819.0f);
  ASSERT_NE(board.rTex, nullptr);
  EXPECT_EQ(board.rTex->Width(), 1638);
  EXPECT_EQ(board.rTex->Height(), 1638);
  EXPECT_EQ(board.camDraw->target, board.rTex);
  EXPECT_FALSE(board.pictOver->ActiveSelf());
  EXPECT_FALSE(board.prefGroup->Owner().ActiveSelf());

  ASSERT_EQ(board.groups.size(), 4u);
  for (const auto& [key, group] : board.groups) {
    EXPECT_EQ(group->index, key);
    const Cell& piece = PieceOf(*group);
    // Keys run row by row: key 3 on two columns is column 1, row 1.
    EXPECT_EQ(piece.data.posX, key % 2);
    EXPECT_EQ(piece.data.posY, key / 2);
    EXPECT_EQ(piece.rightPos, boards::RightPosition(piece.data));
    EXPECT_FALSE(piece.mesh->Owner().ActiveSelf()) << "display quads stay hidden until baked";
    // The quad spans two cells, 2 * 409, which leaves half a cell on each side for joints that
    // stick out.
    EXPECT_EQ(piece.mesh->Owner().LocalScale(), glm::vec3(818, 818, 1));
  }
}

TEST_F(BoardSetup, EveryPieceOwnsItsMaterialsWithItsTextureWindows) {
  auto& board = StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 2, 2);
  // Key 1 is column 1 of the top row, so its atlas window starts halfway along both axes.
  const Cell& topRight = PieceOf(*board.groups.at(1));
  const auto& display = topRight.mesh->GetMaterial();
  EXPECT_EQ(display->GetTextureScale("_MainTex"), glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(display->GetTextureOffset("_MainTex"), glm::vec2(0.5f, 0.5f));

  const auto& picture = topRight.draw->mesh->GetMaterial();
  EXPECT_EQ(picture->MainTexture(), Game::image->GetTexture());
  const auto window = boards::PictureWindow(topRight.data);
  EXPECT_EQ(picture->GetTextureScale("_MainTex"), window.scale);
  EXPECT_EQ(picture->GetTextureOffset("_MainTex"), window.offset);

  std::set<const engine::Material*> materials;
  std::size_t layers = 0;
  for (const auto& [key, group] : board.groups) {
    const Cell& piece = PieceOf(*group);
    materials.insert(piece.mesh->GetMaterial().get());
    for (engine::SceneObject* layer : piece.draw->Owner().Children()) {
      materials.insert(layer->GetComponent<engine::QuadRenderer>()->GetMaterial().get());
      ++layers;
    }
  }
  EXPECT_GE(layers, 8u) << "a picture layer and border layers per piece";
  // The set drops repeated pointers, so the sum of 4 display quads and all layers is reached only
  // if no material is shared. Sharing would let one piece's texture window overwrite another's.
  EXPECT_EQ(materials.size(), 4 + layers) << "no two quads share a material copy";
}

TEST_F(BoardSetup, OutlineScalesEveryDrawingLayersPlacement) {
  // The shipped templates use 1.0, which would hide a factor left out.
  std::vector<glm::vec3> templatePlaces;
  // The callback changes the clone before the board is set up from it, so the new outline reaches
  // all the pieces.
  auto* board = test::StartBoard<Board_Puzzle>(
      *world, *boardRoot, "Boards/Board_Puzzle", 2, 2, MakePicture(512, 512),
      [&templatePlaces](engine::SceneObject& clone) {
        auto draws = clone.GetComponentsInChildren<CellDraw>(true);
        ASSERT_FALSE(draws.empty());
        draws.front()->outline = 2.5f;
        for (engine::SceneObject* layer : draws.front()->Owner().Children()) {
          templatePlaces.push_back(layer->LocalPosition());
        }
      });
  ASSERT_NE(board, nullptr);
  // An ASSERT inside the callback leaves only the callback, so this check stops the test if no
  // layers were recorded.
  ASSERT_GE(templatePlaces.size(), 2u);
  for (const auto& [key, group] : board->groups) {
    const auto& layers = PieceOf(*group).draw->Owner().Children();
    // Layers are matched by index, which relies on the copies keeping the template's child order.
    ASSERT_EQ(layers.size(), templatePlaces.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
      EXPECT_EQ(layers[i]->LocalPosition(), templatePlaces[i] * 2.5f) << "layer " << i;
    }
  }
}

TEST_F(BoardSetup, EdgesAreCutFromTheSharedGeneratorInBoardOrder) {
  // Seeding comes before the start because the edges are cut during set-up.
  world->Random().Seed(99);
  auto& board = StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 4, 3);
  const auto masks = static_cast<int>(board.prefGroup->cells.at(0)->draw->jointMasks.size());
  ASSERT_GE(masks, 5);

  // A second generator with the same seed repeats the cuts. One extra draw before or between them,
  // or another order of pieces, would shift the later results.
  engine::Random replay;
  replay.Seed(99);
  const boards::RandomRange random = [&replay](int min, int max) { return replay.Range(min, max); };
  std::vector<DC_CellDraw> expected(12);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      expected[x + 4 * y] =
          boards::CutJoints(x, y, 4, 3, y ? &expected[x + 4 * (y - 1)] : nullptr,
                            x ? &expected[x - 1 + 4 * y] : nullptr, masks, random);
    }
  }
  for (int k = 0; k < 12; ++k) {
    const CellDraw& draw = *PieceOf(*board.groups.at(k)).draw;
    EXPECT_EQ(draw.dataDraw, expected[k]) << "piece " << k;
    // Every layer's quad names each side's mask and whether it is inverted.
    for (engine::SceneObject* layer : draw.Owner().Children()) {
      const glm::vec4 sides =
          layer->GetComponent<engine::QuadRenderer>()->GetMaterial()->QuadData();
      for (int s = 0; s < 4; ++s) {
        // The whole part is the mask and an added half marks inversion, so mask 3 inverted is 3.5.
        EXPECT_EQ(sides[s], static_cast<float>(draw.dataDraw.joints[static_cast<size_t>(s)]) +
                                (draw.dataDraw.invs[static_cast<size_t>(s)] ? 0.5f : 0.0f))
            << "piece " << k << " side " << s + 1;
      }
    }
  }
}

TEST_F(BoardSetup, BakeWaitsATenthOfGameTimeThenScattersIntoTheBands) {
  auto& board = StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 3, 3, 300, 300);
  const int camX = boards::Trunc(board.camDraw->Owner().LocalPosition().x);
  EXPECT_TRUE(board.camDraw->Enabled());
  for (const auto& [key, group] : board.groups) {
    const DC_Cell& d = PieceOf(*group).data;
    EXPECT_EQ(group->Owner().LocalPosition(),
              boards::BakePosition(camX, d.posX, d.posY, 3, 3, {160, 160}));
  }
  Step(5);  // 0.083 s
  EXPECT_EQ(board.texPuzzle, nullptr);
  // With time stopped, 30 further frames must not finish the wait.
  world->SetTimeScale(0.0f);
  Step(30);
  EXPECT_EQ(board.texPuzzle, nullptr) << "the wait counts game time";
  world->SetTimeScale(1.0f);
  // 7 counted frames make about 0.117 s, just past the tenth of a second.
  Step(2);
  ASSERT_NE(board.texPuzzle, nullptr);
  // Two cells per piece: 3 * 2 * 160 = 960.
  EXPECT_EQ(board.texPuzzle->Width(), 960);
  EXPECT_EQ(board.texPuzzle->Height(), 960);
  EXPECT_FALSE(board.camDraw->Enabled());
  for (const auto& [key, group] : board.groups) {
    const Cell& piece = PieceOf(*group);
    EXPECT_FALSE(piece.draw) << "drawing objects are destroyed after the bake";
    EXPECT_TRUE(piece.mesh->Owner().ActiveSelf());
    EXPECT_EQ(piece.mesh->GetMaterial()->MainTexture(), board.texPuzzle);
    const glm::vec3 p = group->Owner().LocalPosition();
    EXPECT_TRUE((p.x >= -450 && p.x < -250) || (p.x >= 250 && p.x < 450)) << p.x;
    EXPECT_GE(p.y, -250);
    EXPECT_LT(p.y, 250);
    // Each group gets its own depth, 2 units apart, so overlapping pieces have a definite order.
    // The stored curPos leaves depth out and keeps z at 0.
    EXPECT_EQ(p.z, -2.0f * group->index);
    EXPECT_EQ(piece.curPos, glm::vec3(p.x, p.y, 0));
  }
}

// A frame as long as the wait (a slow device) ends it: the pieces show in that frame, as a single
// wait of 0.1 s would show them, not one frame later.
TEST_F(BoardSetup, ALongFrameAfterTheLayOutEndsTheWaitInThatFrame) {
  auto& board = StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 3, 3, 300, 300);
  // Passes the length of a single frame, where the fixture's Step takes a number of frames.
  world->Step(0.1f);
  ASSERT_NE(board.texPuzzle, nullptr);
  for (const auto& [key, group] : board.groups) {
    EXPECT_FALSE(PieceOf(*group).draw);
    EXPECT_TRUE(PieceOf(*group).mesh->Owner().ActiveSelf());
  }
}

TEST_F(BoardSetup, MosaicShufflesIntoGridSlotsWithoutCuttingEdges) {
  auto& board = StartBoard<Board_Mosaic>("Boards/Board_Mosaic", 2, 2);
  EXPECT_EQ(board.dockValue, 204.0f);
  for (const auto& [key, group] : board.groups) {
    // The mosaic's pieces stay rectangular, so no joints are recorded for them.
    EXPECT_TRUE(PieceOf(*group).draw->dataDraw.joints.empty());
  }
  Bake();
  ASSERT_NE(board.texPuzzle, nullptr);
  EXPECT_FALSE(board.curGroup);
  const glm::vec3 slots[] = {{-205, -205, 0}, {204, -205, 0}, {-205, 204, 0}, {204, 204, 0}};
  std::set<int> pieces;
  for (const auto& [key, group] : board.groups) {
    // After the shuffle the key and index name the slot, and the piece inside may be any of the
    // four.
    EXPECT_EQ(group->index, key);
    EXPECT_EQ(group->Owner().LocalPosition(), slots[key]);
    // Column plus 2 * row identifies a piece; four different values prove that none was lost or
    // doubled.
    pieces.insert(PieceOf(*group).data.posX + 2 * PieceOf(*group).data.posY);
  }
  EXPECT_EQ(pieces.size(), 4u);
}

TEST_F(BoardSetup, LogicBoardMovesLeftAndParksEveryPiece) {
  auto& board = StartBoard<Board_PuzzleLogic>("Boards/Board_Logic", 3, 2, 300, 200);
  EXPECT_EQ(board.Owner().LocalPosition(), glm::vec3(-128, 0, 0));
  EXPECT_EQ(board.startPos, glm::vec3(430, -40, 0));
  EXPECT_EQ(board.pictBack->GetComponent<engine::QuadRenderer>()->GetMaterial()->MainTexture(),
            Game::image->GetTexture());
  EXPECT_FALSE(PieceOf(*board.groups.at(0)).draw->dataDraw.joints.empty());
  Bake();
  // The first group is presented as soon as the bake is done, while the rest wait parked at (0,
  // -800).
  EXPECT_EQ(board.nextGroup, board.groups.at(0));
  for (const auto& [key, group] : board.groups) {
    EXPECT_EQ(group->index, key);
    const glm::vec3 p = group->Owner().LocalPosition();
    EXPECT_EQ(p.z, -2.0f * key);
    if (group != board.nextGroup) {
      EXPECT_EQ(glm::vec2(p), glm::vec2(0, -800));
    } else {
      // Its exact height depends on how many frames the bake took, so the check asks only that it
      // has left the parking place.
      EXPECT_GT(p.y, -800.0f) << "the presented piece is on its way up";
    }
  }
  EXPECT_FALSE(board.curGroup);
}

TEST_F(BoardSetup, MissingPictureIsAClearErrorAndTheGameGoesOn) {
  Game::piecesX = 2;
  Game::piecesY = 2;
  // The board is instantiated and sent SetData by hand so that the picture stays empty.
  Game::image.reset();
  auto tmpl = world->Store().Load<engine::Template>("Boards/Board_Puzzle");
  ASSERT_NE(tmpl, nullptr);
  engine::SceneObject& clone = tmpl->Instantiate(*world, boardRoot);
  engine::SendMessage(clone, "SetData");
  Step(10);
  EXPECT_TRUE(log.Contains("board: no picture chosen (Game.image is empty)"));
  EXPECT_TRUE(clone.GetComponent<Board_Puzzle>()->groups.empty());
}

TEST_F(BoardSetup, MaterialCopiesAndTexturesGoWithTheirOwners) {
  auto& board = StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 3, 3, 300, 300);
  // Weak pointers watch the materials without keeping them alive, which would spoil the check.
  std::vector<std::weak_ptr<engine::Material>> layers, displays;
  for (const auto& [key, group] : board.groups) {
    const Cell& piece = PieceOf(*group);
    displays.push_back(piece.mesh->GetMaterial());
    for (engine::SceneObject* layer : piece.draw->Owner().Children()) {
      layers.push_back(layer->GetComponent<engine::QuadRenderer>()->GetMaterial());
    }
  }
  Bake();
  for (const auto& material : layers) {
    EXPECT_TRUE(material.expired()) << "drawing layers' copies go with the drawing objects";
  }
  // Taken after the bake, since texPuzzle is null until then.
  std::weak_ptr<engine::Texture> atlas = board.texPuzzle;
  std::weak_ptr<engine::RenderTarget> target = board.rTex;
  ASSERT_FALSE(atlas.expired());
  Lib::RemoveObjects(boardRoot);
  // Destruction happens in this step, after which the board reference must not be used.
  Step();
  for (const auto& material : displays) {
    EXPECT_TRUE(material.expired()) << "display quads' copies go with the pieces";
  }
  EXPECT_TRUE(atlas.expired());
  EXPECT_TRUE(target.expired());
}

TEST_F(BoardSetup, PictureTooSmallForThePiecesIsAClearError) {
  // The cell size truncates to 0 here: 8 * 1.6 / 18 is about 0.71.
  auto& board = StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 18, 18, 8, 8);
  Step(10);
  EXPECT_TRUE(log.Contains("too small for 18 x 18 pieces"));
  EXPECT_TRUE(board.groups.empty());
  // The picture is refused before a drawing target is made, so there is none to release.
  EXPECT_EQ(board.rTex, nullptr);
}

}  // namespace
