/*
 * Checks how one override text is split into object path, component, field and value, and which
 * texts are refused. Accepted texts are compared with a complete expected override, which holds
 * the value both as JSON and as the text it came from. Refused ones must leave no override and
 * name the reason in the error.
 */
#include "apps/desktop/field_override.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(FieldOverride, SplitsPathComponentFieldAndValue) {
  using nlohmann::json;
  // The first equals sign ends the target, so "a=b" survives as a value, and the last two dots
  // before it mark off component and field, so "v1.2/Logo" keeps its own dot. A value that reads
  // as JSON takes that type (4 is a number); other text, even empty, becomes a string. Quotes
  // force a string: "42" in quotes stays text.
  const struct {
    const char* text;
    FieldOverride expected;
  } cases[] = {
      {"Board.Board_Puzzle.piecesX=4", {"Board", "Board_Puzzle", "piecesX", json(4), "4"}},
      {"Canvas/Title.Text.text=Hello", {"Canvas/Title", "Text", "text", json("Hello"), "Hello"}},
      {"Cells/Group#2.CellGroup.index=3", {"Cells/Group#2", "CellGroup", "index", json(3), "3"}},
      {"Canvas/Title.Text.text=\"42\"", {"Canvas/Title", "Text", "text", json("42"), "\"42\""}},
      {"A/B.Text.text=", {"A/B", "Text", "text", json(""), ""}},
      {"A.Text.text=a=b", {"A", "Text", "text", json("a=b"), "a=b"}},
      {"v1.2/Logo.Image.color=[1,0.5,0,1]",
       {"v1.2/Logo", "Image", "color", json{1, 0.5, 0, 1}, "[1,0.5,0,1]"}},
      {"Cam.Camera.enabled=false", {"Cam", "Camera", "enabled", json(false), "false"}},
      {"Cam.Camera.target=null", {"Cam", "Camera", "target", json(nullptr), "null"}},
  };
  for (const auto& c : cases) {
    const auto result = ParseFieldOverride(c.text);
    ASSERT_TRUE(result.override_) << c.text << ": " << result.error;
    EXPECT_EQ(*result.override_, c.expected) << c.text;
  }
}

TEST(FieldOverride, RefusesIncompleteTargets) {
  // Whichever part is absent or empty, the error shows the full expected form.
  for (const char* text : {"Title", "Title.Text.text", "Title=1", "Text.text=1", ".Text.text=1",
                           "Title..text=1", "Title.Text.=1"}) {
    const auto result = ParseFieldOverride(text);
    EXPECT_FALSE(result.override_) << text;
    EXPECT_NE(result.error.find("PATH.Component.field=VALUE"), std::string::npos) << text;
  }
}

// Any bytes can reach the command line; text that is not UTF-8 would break every later writer
// of the value (the log, the inspector dump), so it is refused here.
TEST(FieldOverride, RefusesAValueThatIsNotUtf8) {
  // The rows cover stray, cut-off, overlong, surrogate and out-of-range sequences. The second
  // literal is split because a hex escape would otherwise swallow the digits 97.
  for (const char* text : {"Title.Text.text=\xa8",
                           "A.GameType.ID=4294967\xa8"
                           "97",
                           "A.Text.text=\xc3", "A.Text.text=\xc0\xaf", "A.Text.text=\xed\xa0\x80",
                           "A.Text.text=\xf4\x90\x80\x80"}) {
    const auto result = ParseFieldOverride(text);
    EXPECT_FALSE(result.override_) << text;
    EXPECT_NE(result.error.find("not valid UTF-8"), std::string::npos) << result.error;
  }
  // Well-formed sequences of two, three and four bytes must pass through unchanged.
  const auto accented = ParseFieldOverride("A.Text.text=caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82");
  ASSERT_TRUE(accented.override_) << accented.error;
  EXPECT_EQ(accented.override_->value, nlohmann::json("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82"));
}

}  // namespace
}  // namespace app
