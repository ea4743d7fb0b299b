#pragma once

namespace engine {

class Canvas;

// One frame of pointer handling for a canvas: presses, clicks, hover, scroll drags.
void ProcessPointer(Canvas& canvas);

}  // namespace engine
