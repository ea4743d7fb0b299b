#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app_test {

// One live run of the executable under --control: commands go to its standard input, replies
// come from its standard output, its log goes to a file. Every read waits at most `timeout`;
// the process is told to quit and, failing that, killed when this object goes.
class GameProcess {
 public:
  GameProcess(const std::filesystem::path& executable, const std::vector<std::string>& args,
              std::filesystem::path logPath, std::chrono::milliseconds timeout);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Sends one command and returns its reply line, or nothing (with Error()) when the process
  // does not answer in time or is gone.
  std::optional<std::string> Send(const std::string& command);

  // For a game that said it has stopped: waits a grace time for its exit, then kills it.
  void AwaitEnd();
  // True once the process has exited or was killed; Error() then says how.
  bool Ended();
  const std::string& Error() const { return error_; }
  // True once the process has exited on its own with code 0.
  bool ExitedCleanly() const { return exitCode_ == 0; }
  pid_t Pid() const { return pid_; }
  // Everything the game has logged so far.
  std::string Log() const;
  // The last lines of the log, for failure messages.
  std::string LogTail(size_t lines = 30) const;

 private:
  std::optional<std::string> ReadLine();
  void Reap(bool wait);
  // Waits a grace time for the exit, then kills.
  void AwaitExit();
  void Stop();

  std::filesystem::path logPath_;
  std::chrono::milliseconds timeout_;
  pid_t pid_ = -1;
  int toGame_ = -1;
  int fromGame_ = -1;
  std::string buffered_;
  std::string error_;
  bool exited_ = false;
  std::optional<int> exitCode_;
};

}  // namespace app_test
