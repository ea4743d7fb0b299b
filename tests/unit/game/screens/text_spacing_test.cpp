/*
 * Checks that textSpacing moves the letter quads of a mesh sideways, each by its index times the
 * spacing. Hand-made meshes test the arithmetic and that the other vertex data stays as it was; a
 * Text component then tests the effect inside real mesh rebuilds. Both tests compare with a mesh
 * taken before the effect ran.
 */
#include "game/screens/text_spacing.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace {

using engine::EditableMesh;
using engine::UiVertex;

// `count` quads of a 10 x 10 letter each, 12 apart, with distinct colours and uvs.
EditableMesh Quads(int count) {
  EditableMesh mesh;
  for (int q = 0; q < count; ++q) {
    const float x = 12.0f * static_cast<float>(q);
    UiVertex v[4];
    const glm::vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int k = 0; k < 4; ++k) {
      v[k].position = {x + corners[k].x, corners[k].y, 0.5f};
      v[k].color = {0.1f * static_cast<float>(q), 0.2f, 0.3f, 1.0f};
      v[k].uv = {0.25f * static_cast<float>(k), 0.1f * static_cast<float>(q)};
    }
    mesh.AddQuad(v[0], v[1], v[2], v[3]);
  }
  return mesh;
}

TEST(TextSpacingTest, MovesQuadQBySpacingTimesQ) {
  struct Case {
    int quads;
    float spacing;
  };
  // The cases include an empty mesh, a lone quad that must stay put because its index is 0, and
  // zero, negative and fractional spacings.
  const Case cases[] = {{0, 5}, {1, 5}, {2, 2}, {2, 0}, {4, -3}, {7, 1.5f}};
  for (const Case& c : cases) {
    EditableMesh mesh = Quads(c.quads);
    // ModifyMesh edits the mesh in place, so the comparison needs this copy.
    const EditableMesh before = mesh;
    textSpacing effect;
    effect.spacing = c.spacing;
    effect.ModifyMesh(mesh);
    ASSERT_EQ(mesh.VertexCount(), before.VertexCount());
    for (int i = 0; i < mesh.VertexCount(); ++i) {
      const UiVertex& was = before.Vertex(i);
      const UiVertex& now = mesh.Vertex(i);
      // Integer division turns a vertex index into its quad index: vertices 4 to 7 give 1, so with
      // spacing 1.5 they move by 1.5, and vertex 27 of the seven-quad mesh moves by 9.
      const float shift = c.spacing * static_cast<float>(i / 4);
      EXPECT_FLOAT_EQ(now.position.x, was.position.x + shift)
          << c.quads << " quads, spacing " << c.spacing << ", vertex " << i;
      EXPECT_EQ(now.position.y, was.position.y);
      EXPECT_EQ(now.position.z, was.position.z);
      EXPECT_EQ(now.color, was.color);
      EXPECT_EQ(now.uv, was.uv);
      EXPECT_EQ(now.normal, was.normal);
      EXPECT_EQ(now.tangent, was.tangent);
    }
  }
}

class TextSpacingOnTextTest : public test::UiTest {};

TEST_F(TextSpacingOnTextTest, RunsOnEveryRebuildWithoutAccumulating) {
  engine::LayoutRect& rect = Element("Label", *canvasObject, {0, 0}, {400, 80});
  auto& text = rect.Owner().AddComponent<engine::Text>();
  text.text = "abc";
  // Copied before the effect is added, this mesh stays the unshifted reference for the checks
  // below.
  const engine::EditableMesh plain = text.Mesh(rect.LocalRect(), 1.0f);
  ASSERT_EQ(plain.QuadCount(), 3);

  auto& effect = rect.Owner().AddComponent<textSpacing>();
  effect.spacing = 4;
  text.SetDirty();
  const float firstX = plain.Vertex(8).position.x;
  // Vertex 8 is the first corner of the third quad, index 2, so a spacing of 4 moves it by 8. If
  // shifts piled up over rebuilds, the next check would find 16.
  EXPECT_FLOAT_EQ(text.Mesh(rect.LocalRect(), 1.0f).Vertex(8).position.x, firstX + 8);
  // A colour change rebuilds the mesh; the shift is applied to the fresh mesh once.
  text.SetColor({1, 0, 0, 1});
  EXPECT_FLOAT_EQ(text.Mesh(rect.LocalRect(), 1.0f).Vertex(8).position.x, firstX + 8);
  // A disabled effect still runs.
  effect.SetEnabled(false);
  text.SetDirty();
  // Vertex 4 starts the second quad, so its shift is one spacing, 4.
  EXPECT_FLOAT_EQ(text.Mesh(rect.LocalRect(), 1.0f).Vertex(4).position.x,
                  plain.Vertex(4).position.x + 4);
}

}  // namespace
