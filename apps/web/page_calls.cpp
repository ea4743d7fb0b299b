// What the page's script may call (Module._puzzle_*) on the game that Module.game names.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/web/web_game.h"

extern "C" {

// The inspector dump as JSON text, in memory the caller frees with Module._free.
EMSCRIPTEN_KEEPALIVE char* puzzle_dump(web::WebGame* game) {
  const std::string text = game->Dump();
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) {
    std::memcpy(copy, text.c_str(), text.size() + 1);
  }
  return copy;
}

// The browser's back gesture (the page turns it into this).
EMSCRIPTEN_KEEPALIVE void puzzle_back(web::WebGame* game) {
  game->Platform().InjectBackKey();
}

}  // extern "C"
