/*
 * Builds each category by appending its second and third recipe lists to the first, so the
 * argument order of Join decides the picture order, 01 to 09.
 */
#include "tools/picture_gen/catalog.h"

namespace picgen {
namespace {

std::vector<Picture> Join(std::vector<Picture> a, std::vector<Picture> b, std::vector<Picture> c) {
  a.insert(a.end(), b.begin(), b.end());
  a.insert(a.end(), c.begin(), c.end());
  return a;
}

}  // namespace

std::vector<Picture> Landscapes() {
  return Join(LandscapesMountains(), LandscapesCountry(), LandscapesCoast());
}

std::vector<Picture> Patterns() {
  return Join(PatternsGeometric(), PatternsTiles(), PatternsOrganic());
}

std::vector<Picture> SpaceScenes() {
  return Join(SpaceDeep(), SpaceSkies(), SpaceWorlds());
}

}  // namespace picgen
