#pragma once

// What every board does once its picture is complete and the closing pause has passed.
namespace boards {

// Sends GameOver on the bus, then asks for an interstitial unless ads are suppressed (no ad
// manager in the scene counts as suppressed).
void AnnounceGameOver();

}  // namespace boards
