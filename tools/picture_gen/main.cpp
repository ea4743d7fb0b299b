// Writes the generated pictures of one category, or the start-up notice, as JPEG files.
// Usage: picture_gen <landscapes|patterns|space|notice> <output folder> [first last [long side]]
// (the long side, in pixels, renders the pictures smaller than their full size, for the logic
// board, whose staging place beside the picture is laid out for pictures of about 320 pixels)
// (first and last count from 1 and pick a part of the category, so the build can run parts in
// parallel).
#include "tools/picture_gen/catalog.h"

#include <cstdlib>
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
  if (argc != 3 && argc != 5 && argc != 6) {
    std::cerr << "usage: picture_gen <landscapes|patterns|space|notice> <output folder> [first "
                 "last [long side]]\n";
    return 2;
  }
  const std::string category = argv[1];
  const std::filesystem::path folder = argv[2];
  const auto pictures = CategoryPictures(category);
  if (pictures.empty()) {
    std::cerr << "picture_gen: unknown category '" << category << "'\n";
    return 2;
  }
  size_t first = 1;
  size_t last = pictures.size();
  int longSide = picgen::kLongSide;
  if (argc == 6) {
    longSide = static_cast<int>(std::strtol(argv[5], nullptr, 10));
    if (longSide < 64 || longSide > picgen::kLongSide) {
      std::cerr << "picture_gen: the long side must be 64 to " << picgen::kLongSide << "\n";
      return 2;
    }
  }
  if (argc >= 5) {
    first = std::strtoul(argv[3], nullptr, 10);
    last = std::strtoul(argv[4], nullptr, 10);
    if (first < 1 || last > pictures.size() || first > last) {
      std::cerr << "picture_gen: '" << category << "' has pictures 1 to " << pictures.size()
                << "\n";
      return 2;
    }
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (size_t i = first - 1; i < last; ++i) {
    const picgen::Picture picture =
        argc == 6 ? picgen::WithLongSide(pictures[i], longSide) : pictures[i];
    const auto path = (folder / picture.file).string();
    if (!picgen::WritePicture(path, picture, picgen::Render(picture))) {
      std::cerr << "picture_gen: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
