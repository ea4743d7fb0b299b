// Mesa's llvmpipe keeps allocations alive past exit inside driver libraries that are unloaded
// at exit, so LeakSanitizer reports leaks it cannot name. The boards' own leaks are checked by
// the unit tests; here the GPU objects are counted instead.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
