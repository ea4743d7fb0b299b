#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app_test {

// How a run of the real executable ended.
struct RunResult {
  bool exited = false;  // false: killed by a signal (a crash)
  int exitCode = -1;
  int signal = 0;
  std::string output;  // standard output and standard error, interleaved

  bool Contains(const std::string& text) const { return output.find(text) != std::string::npos; }
};

// Runs `executable` with `args` and waits for it. No shell is involved.
RunResult RunProcess(const std::filesystem::path& executable, const std::vector<std::string>& args);

// The built executable (it finds its assets next to itself).
std::filesystem::path PuzzleExecutable();

// A private copy of the executable beside a mirror of the staged assets, so a test can add or
// replace single files (a broken picture, a test scene) without touching the real assets.
class Sandbox {
 public:
  explicit Sandbox(const std::string& name);
  ~Sandbox();

  // Writes `content` at assets/<relativePath>, replacing the linked original if any.
  void WriteAsset(const std::string& relativePath, const std::string& content);

  std::filesystem::path Executable() const { return root_ / "puzzle"; }
  std::filesystem::path Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

std::string ReadFile(const std::filesystem::path& path);

}  // namespace app_test
