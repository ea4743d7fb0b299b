#include <memory>

#include "apps/web/web_game.h"
#include "engine/platform/web/browser_loop.h"

// The packaged assets are mounted at /assets before main runs (see CMakeLists.txt).
int main() {
  std::unique_ptr<web::WebGame> game = web::WebGame::Start("/assets");
  if (!game) {
    return 1;
  }
  // The game lives as long as the page.
  web::WebGame* running = game.release();
  engine::PublishToPage("game", running);
  engine::RunEveryAnimationFrame([running] { running->Frame(); });
  return 0;
}
