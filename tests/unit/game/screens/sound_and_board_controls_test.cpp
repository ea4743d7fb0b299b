// The sound switch of the main menu and the board window, the tap sound of buttons, and the
// board window's progress label and reference button, in the real main scene.
#include <string>

#include "engine/render/picture.h"
#include "engine/ui/image.h"
#include "game/boards/board_base.h"
#include "game/boards/cell.h"
#include "game/boards/cell_group.h"
#include "game/screens/sound_switch.h"
#include "tests/support/recording_mixer.h"
#include "tests/unit/game/screens/main_scene_fixture.h"

namespace {

class SoundAndBoardControls : public MainSceneFixture {
 protected:
  void SetUp() override {
    MainSceneFixture::SetUp();
    mixer = &test::RecordSounds(*world, {"Sounds/tap"});
  }
  // The picture the sound button of a window shows now.
  std::string SoundIcon(const std::string& window) {
    engine::SceneObject* icon = Window(window)->Find("Sound/Icon");
    if (icon == nullptr) {
      return "<no sound icon>";
    }
    const auto& picture = icon->GetComponent<engine::Image>()->GetPicture();
    return picture != nullptr ? picture->StorePath() : "<none>";
  }
  BoardBase* Board() {
    for (engine::SceneObject* board : ActiveBoards()) {
      if (auto* base = board->GetComponent<BoardBase>()) {
        return base;
      }
    }
    return nullptr;
  }
  test::RecordingMixer* mixer = nullptr;
};

TEST_F(SoundAndBoardControls, EveryButtonTapSoundsTheTap) {
  Press("Win_MainMenu", "OnCklickChoosePattern", 1);
  Press("Win_Classify", "SelectGame", 1);
  EXPECT_EQ(mixer->played, (std::vector<std::string>{"Sounds/tap", "Sounds/tap"}));
}

TEST_F(SoundAndBoardControls, TheSoundSwitchIsOneSettingForTheWholeRun) {
  EXPECT_EQ(SoundIcon("Win_MainMenu"), "UI/icon_sound_on");
  Press("Win_MainMenu", "Toggle");
  EXPECT_TRUE(world->Audio()->Muted());
  EXPECT_EQ(SoundIcon("Win_MainMenu"), "UI/icon_sound_off");
  // The tap that switched the sound off still sounded; nothing after it does.
  mixer->played.clear();
  StartBoard();
  EXPECT_TRUE(mixer->played.empty());
  EXPECT_EQ(SoundIcon("Win_Board"), "UI/icon_sound_off") << "the board window shows the setting";
  Press("Win_Board", "Toggle");
  EXPECT_FALSE(world->Audio()->Muted());
  EXPECT_EQ(SoundIcon("Win_Board"), "UI/icon_sound_on");
  Press("Win_Board", "BackGameMenu");
  Press("Win_GameMenu", "BackMainMenu");
  if (Window("Win_Classify") != nullptr) {
    Press("Win_Classify", "BackMainMenu");
  }
  ASSERT_NE(Window("Win_MainMenu"), nullptr);
  EXPECT_EQ(SoundIcon("Win_MainMenu"), "UI/icon_sound_on");
}

TEST_F(SoundAndBoardControls, TheBoardWindowShowsProgressAndTogglesTheReference) {
  StartBoard();
  StepSeconds(0.3f);  // past the bake
  BoardBase* board = Board();
  ASSERT_NE(board, nullptr);
  const std::string all = std::to_string(board->sizeBoardX * board->sizeBoardY);
  EXPECT_EQ(Label("Win_Board", "Progress/Label"), "0 / " + all);
  ASSERT_FALSE(board->ReferenceShown());
  Press("Win_Board", "ToggleReference");
  EXPECT_TRUE(board->ReferenceShown());
  const auto& icon =
      Window("Win_Board")->Find("Reference/Icon")->GetComponent<engine::Image>()->GetPicture();
  EXPECT_EQ(icon->StorePath(), "UI/icon_picture_off");
  Press("Win_Board", "ToggleReference");
  EXPECT_FALSE(board->ReferenceShown());
  // A piece placed shows at once.
  CellGroup& group = *board->groups.begin()->second;
  group.SetToRightPosition(group.cells.at(0)->rightPos - group.cells.at(0)->curPos);
  Step();
  EXPECT_EQ(Label("Win_Board", "Progress/Label"), "1 / " + all);
}

}  // namespace
