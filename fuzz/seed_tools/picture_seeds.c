// Writes the small picture seeds of fuzz/corpus/picture: PNG and JPEG in each channel count.
// cc -O1 picture_seeds.c -o /tmp/picture_seeds -lm && /tmp/picture_seeds ../corpus/picture
#include <stdio.h>
#include <string.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  unsigned char pixels[8 * 6 * 4];
  for (int i = 0; i < 8 * 6 * 4; ++i) {
    pixels[i] = (unsigned char)(i * 37 + (i / 4) * 11);
  }
  char path[4096];
  for (int channels = 1; channels <= 4; ++channels) {
    snprintf(path, sizeof path, "%s/seed_%dch.png", argv[1], channels);
    stbi_write_png(path, 8, 6, channels, pixels, 8 * channels);
    snprintf(path, sizeof path, "%s/seed_%dch.jpg", argv[1], channels);
    stbi_write_jpg(path, 8, 6, channels, pixels, 90);
  }
  snprintf(path, sizeof path, "%s/seed_1x1.png", argv[1]);
  stbi_write_png(path, 1, 1, 4, pixels, 4);
  return 0;
}
