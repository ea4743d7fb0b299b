#pragma once

#include "tools/picture_gen/raster.h"

#include <vector>

namespace picgen {

// Nine pictures per category, files 01.jpg .. 09.jpg.
std::vector<Picture> Landscapes();
std::vector<Picture> Patterns();
std::vector<Picture> SpaceScenes();
// The start-up notice, a puzzle-piece logo composition.
Picture Notice();

// Per-file recipe lists, gathered by the category functions above.
std::vector<Picture> LandscapesMountains();  // 01..03
std::vector<Picture> LandscapesCountry();    // 04..06
std::vector<Picture> LandscapesCoast();      // 07..09
std::vector<Picture> PatternsGeometric();    // 01..03
std::vector<Picture> PatternsTiles();        // 04..06
std::vector<Picture> PatternsOrganic();      // 07..09
std::vector<Picture> SpaceDeep();            // 01..03
std::vector<Picture> SpaceSkies();           // 04..06
std::vector<Picture> SpaceWorlds();          // 07..09

}  // namespace picgen
