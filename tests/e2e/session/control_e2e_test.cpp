// The executable under --control, driven line by line, and the live session built on it.
#include <signal.h>

#include <cerrno>
#include <fstream>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/e2e/app/e2e_helpers.h"
#include "tests/e2e/session/game_process.h"
#include "tests/e2e/session/scripted_session.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kTimeout{60'000};

// The demo scene under control, at the frame time the replays in these tests use.
GameProcess DemoUnderControl(const fs::path& dir) {
  fs::create_directories(dir);
  return GameProcess(PuzzleExecutable(),
                     {"--headless", "--control", "--scene", "demo", "--size", "640x360", "--seed",
                      "7", "--dt", "0.0166667"},
                     dir / "game.log", kTimeout);
}

std::string Send(GameProcess& game, const std::string& command) {
  return game.Send(command).value_or("<no answer: " + game.Error() + ">");
}

// The same hover and click on the demo's button, once replayed from an input script and once
// commanded line by line: the same frame, pixel for pixel and field for field.
TEST(Control, StepsLikeAReplayOfTheSameInput) {
  const fs::path dir = OutputDir("ControlLikeReplay");
  const fs::path script = dir / "click.txt";
  std::ofstream(script) << "2 move 470 280\n4 down 470 280\n6 up 470 280\n";
  const RunResult replay = RunHeadless({"--scene", "demo", "--size", "640x360", "--seed", "7",
                                        "--frames", "16", "--input", script.string(),
                                        "--screenshot", "16:" + (dir / "replay.png").string(),
                                        "--dump", "16:" + (dir / "replay.json").string()});
  ASSERT_EQ(replay.exitCode, 0) << replay.output;

  {
    GameProcess game = DemoUnderControl(dir);
    for (const auto& [command, reply] : std::vector<std::pair<std::string, std::string>>{
             {"step 1", "ok frame 1"},
             {"move 470 280", "ok"},
             {"step 2", "ok frame 3"},
             {"down 470 280", "ok"},
             {"step 2", "ok frame 5"},
             {"up 470 280", "ok"},
             {"step 11", "ok frame 16"},
             {"shot " + (dir / "control.png").string(), "ok"},
             {"dump " + (dir / "control.json").string(), "ok"},
             {"frame", "ok frame 16"},
             {"quit", "ok frame 16"}}) {
      EXPECT_EQ(Send(game, command), reply) << command << "\n" << game.LogTail();
    }
  }

  const nlohmann::json controlled = ReadJson(dir / "control.json");
  EXPECT_EQ(controlled, ReadJson(dir / "replay.json"));
  const nlohmann::json* spin = FindComponent(controlled, "Spinning Picture", "DemoSpin");
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ((*spin)["fields"]["spins"], 1) << "the click reached the button";
  const std::string png = ReadFile(dir / "control.png");
  ASSERT_FALSE(png.empty());
  EXPECT_TRUE(png == ReadFile(dir / "replay.png")) << "screenshots differ";
}

// A bad line is answered with its reason and changes nothing; the game answers on.
TEST(Control, RefusesMalformedCommandsAndAnswersOn) {
  const fs::path dir = OutputDir("ControlRefuses");
  GameProcess game = DemoUnderControl(dir);
  EXPECT_EQ(Send(game, "step 3"), "ok frame 3");
  for (const auto& [command, reason] : std::vector<std::pair<std::string, std::string>>{
           {"jump", "error unknown command 'jump'"},
           {"step 0", "error step wants a whole number"},
           {"down 1", "error down wants X Y"},
           {"dump /nonexistent/dir/d.json", "error /nonexistent/dir/d.json: cannot write"},
           {"shot /nonexistent/dir/s.png", "error"}}) {
    const std::string reply = Send(game, command);
    EXPECT_EQ(reply.rfind(reason, 0), 0u) << command << " -> " << reply;
  }
  EXPECT_EQ(Send(game, "frame"), "ok frame 3");
  EXPECT_EQ(Send(game, "step 2"), "ok frame 5");
}

// The game's own end (the demo quits on the back key) ends the step it happened in; the end of
// the driver's input ends the game.
TEST(Control, TheGameEndsOnItsOwnOrWhenItsInputEnds) {
  const fs::path dir = OutputDir("ControlEnds");
  GameProcess quitting = DemoUnderControl(dir / "quit");
  EXPECT_EQ(Send(quitting, "step 2"), "ok frame 2");
  EXPECT_EQ(Send(quitting, "key back"), "ok");
  EXPECT_EQ(Send(quitting, "step 50"), "ended frame 3");
  quitting.AwaitEnd();
  EXPECT_TRUE(quitting.ExitedCleanly()) << quitting.Error();
  EXPECT_NE(quitting.Log().find("Quit requested"), std::string::npos) << quitting.Log();

  GameProcess orphaned = DemoUnderControl(dir / "eof");
  EXPECT_EQ(Send(orphaned, "step 1"), "ok frame 1");
  orphaned.AwaitEnd();  // closes its input
  EXPECT_TRUE(orphaned.ExitedCleanly()) << orphaned.Error();
}

// A game that is still stepping when its session goes is not left behind.
TEST(Control, NoGameOutlivesItsProcessObject) {
  const fs::path dir = OutputDir("ControlNoLeak");
  pid_t pid = -1;
  {
    GameProcess game = DemoUnderControl(dir);
    ASSERT_EQ(Send(game, "step 1"), "ok frame 1");
    pid = game.Pid();
    ASSERT_GT(pid, 0);
  }
  EXPECT_EQ(kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH) << "the game process is still there";
}

// A session whose game fails shows the game's own words in the test failure.
TEST(ScriptedSession, AFailingGameIsReportedWithTheEndOfItsLog) {
  SessionOptions options;
  options.name = "session_failing_game";
  options.scene = "nosuch";
  ScriptedSession session(options);
  EXPECT_NONFATAL_FAILURE(session.Look(5), "Scene 'nosuch' not found");
  EXPECT_FALSE(session.Dump().contains("objects"));
  EXPECT_NE(session.LastError().find("exited with code 1"), std::string::npos)
      << session.LastError();
  EXPECT_EQ(session.Statics(), nlohmann::json::object()) << "safe to read after a failure";
}

}  // namespace
}  // namespace app_test
