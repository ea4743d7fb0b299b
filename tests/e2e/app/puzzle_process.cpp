#include "tests/e2e/app/puzzle_process.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace app_test {

namespace fs = std::filesystem;

RunResult RunProcess(const fs::path& executable, const std::vector<std::string>& args) {
  const fs::path outputPath =
      fs::temp_directory_path() / ("puzzle_e2e_" + std::to_string(getpid()) + ".out");
  std::vector<std::string> argvStrings = {executable.string()};
  argvStrings.insert(argvStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argvStrings) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
      close(fd);
    }
    // In sanitizer builds: Mesa's llvmpipe leaves allocations behind at exit in driver
    // libraries LeakSanitizer cannot name; leaks of our own code are checked by the unit tests.
    setenv("ASAN_OPTIONS", "detect_leaks=0", /*overwrite=*/0);
    execv(argv[0], argv.data());
    _exit(127);
  }
  RunResult result;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) {
    result.output = "could not run " + executable.string();
    return result;
  }
  result.exited = WIFEXITED(status);
  result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  result.output = ReadFile(outputPath);
  fs::remove(outputPath);
  return result;
}

fs::path PuzzleExecutable() {
  return fs::path(PUZZLE_BINARY_DIR) / "puzzle";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

Sandbox::Sandbox(const std::string& name)
    : root_(fs::path(PUZZLE_BINARY_DIR) / "tests/e2e/app/sandbox" / name) {
  fs::remove_all(root_);
  fs::create_directories(root_);
  // Hard links: cheap, and unlike symbolic links they stay inside the assets root that the
  // store confines every file to. Copies where links are not possible.
  const auto mirror = [](const fs::path& from, const fs::path& to, fs::copy_options options) {
    std::error_code error;
    fs::copy(from, to, options | fs::copy_options::create_hard_links, error);
    if (error) {
      fs::remove_all(to);
      fs::copy(from, to, options);
    }
  };
  mirror(PuzzleExecutable(), Executable(), fs::copy_options::none);
  mirror(PUZZLE_ASSETS_DIR, root_ / "assets", fs::copy_options::recursive);
}

Sandbox::~Sandbox() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void Sandbox::WriteAsset(const std::string& relativePath, const std::string& content) {
  const fs::path target = root_ / "assets" / relativePath;
  fs::create_directories(target.parent_path());
  // Unlink first: writing into a hard link would change the real asset.
  fs::remove(target);
  std::ofstream(target, std::ios::binary) << content;
}

}  // namespace app_test
