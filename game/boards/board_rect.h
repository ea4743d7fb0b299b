/*
 * Keeps a corner and a size and works out the edges on each call, so changing x moves both side
 * edges; x 2 with width 3 gives xMax 5.
 */
#pragma once

// An axis-aligned rectangle (x, y = its lower-left corner).
struct BoardRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float xMin() const { return x; }
  float xMax() const { return x + width; }
  float yMin() const { return y; }
  float yMax() const { return y + height; }

  template <class B>
  static void Describe(B& b) {
    b.Field("x", &BoardRect::x)
        .Field("y", &BoardRect::y)
        .Field("width", &BoardRect::width)
        .Field("height", &BoardRect::height);
  }
};
