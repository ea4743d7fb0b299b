/*
 * Starts the game as a child process and talks to it over two pipes, while its standard error goes
 * to a log file. Send writes one command line and ReadLine waits for the line that answers it,
 * keeping spare bytes in buffered_ for the next call. Reap alone collects the exit status and sets
 * exited_, which Send, Stop and AwaitExit look at before they write to, wait for or signal the
 * child. A child that does not answer or exit in time is killed, and error_ keeps the reason.
 */
#include "tests/e2e/session/game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "tests/e2e/app/puzzle_process.h"

extern char** environ;

namespace app_test {
namespace {

// How long a process told to quit gets before it is killed.
constexpr std::chrono::milliseconds kQuitGrace{5000};

// Copies the parent's environment. An ASAN_OPTIONS set by the caller is passed on untouched; the
// default is added only when there is none.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> env;
  bool asan = false;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    env.emplace_back(*entry);
    asan = asan || env.back().starts_with("ASAN_OPTIONS=");
  }
  // In sanitizer builds: Mesa's llvmpipe leaves allocations behind at exit in driver libraries
  // LeakSanitizer cannot name; leaks of our own code are checked by the unit tests.
  if (!asan) {
    env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
  }
  return env;
}

// The pointers lead into the strings' own buffers, so the strings must stay alive and unchanged
// while the result is used. posix_spawn finds the end of the list by the closing null.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) {
    pointers.push_back(s.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

GameProcess::GameProcess(const std::filesystem::path& executable,
                         const std::vector<std::string>& args, std::filesystem::path logPath,
                         std::chrono::milliseconds timeout)
    : logPath_(std::move(logPath)), timeout_(timeout) {
  // A game that died must show as an error on the next command, not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  const int log = open(logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // O_CLOEXEC keeps the parent's pipe ends out of the child; the dup2 copies below do not carry
  // the flag. If the child held a write end of its own input, it would never see that input end.
  if (log < 0 || pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
    error_ = (log < 0 ? "cannot write the game's log " + logPath_.string() + ": "
                      : std::string("cannot make pipes: ")) +
             std::strerror(errno);
    // Whatever was not opened is still -1 and is skipped. The message is built before this loop
    // because close may change errno.
    for (int fd : {log, in[0], in[1], out[0], out[1]}) {
      if (fd >= 0) {
        close(fd);
      }
    }
    exited_ = true;
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, log, STDERR_FILENO);
  std::vector<std::string> argv = {executable.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = ChildEnvironment();
  // Both temporary pointer lists live until the end of this full expression, so they outlast the
  // call. The error comes back as the return value, not in errno.
  const int spawned = posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, Pointers(argv).data(),
                                  Pointers(env).data());
  posix_spawn_file_actions_destroy(&actions);
  close(log);
  // The child has its own copies now. If the parent kept out[1] open, a read from fromGame_ would
  // never report the end of the output.
  close(in[0]);
  close(out[1]);
  toGame_ = in[1];
  fromGame_ = out[0];
  if (spawned != 0) {
    pid_ = -1;
    exited_ = true;
    error_ = "cannot start " + argv[0] + ": " + std::strerror(spawned);
  }
}

GameProcess::~GameProcess() {
  Stop();
  for (int fd : {toGame_, fromGame_}) {
    if (fd >= 0) {
      close(fd);
    }
  }
}

void GameProcess::Stop() {
  if (pid_ < 0 || exited_) {
    return;
  }
  if (toGame_ >= 0) {
    static constexpr char kQuit[] = "quit\n";
    // The result can be ignored: closing the pipe is a second way to end the game, and AwaitExit
    // kills it if both fail.
    [[maybe_unused]] const ssize_t ignored = write(toGame_, kQuit, sizeof kQuit - 1);
    close(toGame_);  // end of input ends the game too
    toGame_ = -1;
  }
  AwaitExit();
}

void GameProcess::AwaitEnd() {
  if (toGame_ >= 0) {
    close(toGame_);
    toGame_ = -1;
  }
  AwaitExit();
}

void GameProcess::AwaitExit() {
  const auto deadline = std::chrono::steady_clock::now() + kQuitGrace;
  while (!exited_ && std::chrono::steady_clock::now() < deadline) {
    Reap(false);
    if (!exited_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  if (!exited_) {
    kill(pid_, SIGKILL);
    Reap(true);
    // Set after Reap, which has just written "killed by signal 9"; the timeout is the more useful
    // reason.
    error_ = "the game did not exit within " + std::to_string(kQuitGrace.count() / 1000) +
             " s and was killed";
  }
}

// Without `wait` this only polls. The child can be collected only once, and after that its pid may
// be given to another process, so exited_ blocks further calls.
void GameProcess::Reap(bool wait) {
  if (pid_ < 0 || exited_) {
    return;
  }
  int status = 0;
  const pid_t reaped = waitpid(pid_, &status, wait ? 0 : WNOHANG);
  // With WNOHANG, waitpid returns 0 while the child is still running.
  if (reaped != pid_) {
    return;
  }
  exited_ = true;
  if (WIFEXITED(status)) {
    // Set only for a normal exit. After a signal it stays empty, which does not compare equal to
    // 0, so ExitedCleanly is false.
    exitCode_ = WEXITSTATUS(status);
    error_ = "the game exited with code " + std::to_string(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    error_ = "the game was killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
             strsignal(WTERMSIG(status)) + ")";
  }
}

bool GameProcess::Ended() {
  Reap(false);
  return exited_;
}

std::optional<std::string> GameProcess::ReadLine() {
  // One deadline covers the whole line, however many chunks it arrives in.
  const auto deadline = std::chrono::steady_clock::now() + timeout_;
  for (;;) {
    if (const size_t newline = buffered_.find('\n'); newline != std::string::npos) {
      std::string line = buffered_.substr(0, newline);
      buffered_.erase(0, newline + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(pid_, SIGKILL);
      Reap(true);
      error_ = "no answer within " + std::to_string(timeout_.count() / 1000) + " s (killed)";
      return std::nullopt;
    }
    pollfd watch{fromGame_, POLLIN, 0};
    const int ready = poll(&watch, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      continue;  // the deadline check above decides
    }
    char chunk[4096];
    const ssize_t got = read(fromGame_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {  // the game closed its output: it is gone or going
      AwaitExit();
      return std::nullopt;
    }
    buffered_.append(chunk, static_cast<size_t>(got));
  }
}

std::optional<std::string> GameProcess::Send(const std::string& command) {
  if (Ended() || toGame_ < 0) {
    return std::nullopt;
  }
  const std::string line = command + "\n";
  size_t written = 0;
  // A pipe may take only part of the line, so the rest is offered again from where the last write
  // stopped.
  while (written < line.size()) {
    const ssize_t n = write(toGame_, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      AwaitExit();
      return std::nullopt;
    }
    written += static_cast<size_t>(n);
  }
  return ReadLine();
}

std::string GameProcess::Log() const {
  return ReadFile(logPath_);
}

// Walks back one newline per line wanted. For "a\nb\nc\n" and 2 lines, start goes from 5 to 3 to 1
// and the result is "b\nc\n". If the log has fewer lines, start reaches 0 and the whole log is
// returned.
std::string GameProcess::LogTail(size_t lines) const {
  const std::string log = Log();
  size_t start = log.size();
  if (start > 0 && log[start - 1] == '\n') {
    --start;  // the last line's own newline
  }
  for (size_t seen = 0; seen < lines && start > 0; ++seen) {
    const size_t newline = log.rfind('\n', start - 1);
    start = newline == std::string::npos ? 0 : newline;
  }
  return log.substr(start == 0 ? 0 : start + 1);
}

}  // namespace app_test
