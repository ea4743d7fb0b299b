// Desktop builds take stb_truetype's code from Debian's libstb; the browser build compiles it
// here, once.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
