// Writes the generated pictures of one category (or the start-up notice) as PNG files.
// Usage: picture_gen <landscapes|patterns|space|notice> <output folder>
#include "tools/picture_gen/catalog.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

std::vector<picgen::Picture> CategoryPictures(const std::string& name) {
  if (name == "landscapes")
    return picgen::Landscapes();
  if (name == "patterns")
    return picgen::Patterns();
  if (name == "space")
    return picgen::SpaceScenes();
  if (name == "notice")
    return {picgen::Notice()};
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: picture_gen <landscapes|patterns|space|notice> <output folder>\n";
    return 2;
  }
  const std::string category = argv[1];
  const std::filesystem::path folder = argv[2];
  const auto pictures = CategoryPictures(category);
  if (pictures.empty()) {
    std::cerr << "picture_gen: unknown category '" << category << "'\n";
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (const auto& picture : pictures) {
    const auto path = (folder / picture.file).string();
    if (!picgen::WritePng(path, picture.width, picture.height, 3, picgen::Render(picture))) {
      std::cerr << "picture_gen: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
