// Linked into the test programs that render. Mesa's llvmpipe keeps allocations alive past exit
// inside driver libraries that are unloaded at exit, so LeakSanitizer sees leaks it cannot even
// name. Leak checks of our own code run in the unit tests; here GPU objects are counted
// instead (see the GPU object count test).
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
