// The game's folders form layers: a file may include its own folder and the folders below it,
// never one above. The order lives here alone; game/README.md explains it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

// Bottom first. The files at the top of game/ (components, modules, statics) sit above all.
const std::vector<std::string> kLayers = {"base", "screens", "ads", "boards", "state"};

namespace fs = std::filesystem;

struct Include {
  std::string file;  // relative to the source root
  std::string target;
};

std::vector<Include> GameIncludes(const fs::path& folder) {
  static const std::regex kLine(R"(^\s*#\s*include\s*"(game/[^"]+)\")");
  std::vector<Include> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (std::regex_search(line, match, kLine)) {
        found.push_back({fs::relative(entry.path(), PUZZLE_SOURCE_DIR).string(), match[1]});
      }
    }
  }
  return found;
}

// The layer of "game/<folder>/..." (its rank in kLayers), or kLayers.size() for the top files.
std::size_t LayerOf(const std::string& gamePath) {
  const std::string rest = gamePath.substr(std::string("game/").size());
  const std::size_t slash = rest.find('/');
  if (slash == std::string::npos) {
    return kLayers.size();
  }
  const auto it = std::find(kLayers.begin(), kLayers.end(), rest.substr(0, slash));
  return it != kLayers.end() ? static_cast<std::size_t>(std::distance(kLayers.begin(), it))
                             : kLayers.size() + 1;
}

TEST(GameLayers, EveryGameFolderHasALayer) {
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(PUZZLE_SOURCE_DIR) / "game")) {
    if (entry.is_directory()) {
      const std::string name = entry.path().filename().string();
      EXPECT_NE(std::find(kLayers.begin(), kLayers.end(), name), kLayers.end())
          << "game/" << name << " is in no layer: add it to kLayers";
    }
  }
}

TEST(GameLayers, NoFolderIncludesOneAboveIt) {
  const std::vector<Include> includes = GameIncludes(fs::path(PUZZLE_SOURCE_DIR) / "game");
  ASSERT_FALSE(includes.empty()) << "no game sources found under " << PUZZLE_SOURCE_DIR;
  for (const Include& include : includes) {
    EXPECT_LE(LayerOf(include.target), LayerOf(include.file))
        << include.file << " includes " << include.target << ", a layer above it";
  }
}

TEST(GameLayers, TheEngineIncludesNothingOfTheGame) {
  for (const Include& include : GameIncludes(fs::path(PUZZLE_SOURCE_DIR) / "engine")) {
    ADD_FAILURE() << include.file << " includes " << include.target;
  }
}

}  // namespace
