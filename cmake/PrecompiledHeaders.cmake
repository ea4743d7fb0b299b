# Precompiled headers on top of the unity build: the headers nearly every batch parses (the
# standard library's common parts, glm, the JSON library; for tests GoogleTest and GoogleMock)
# are compiled once per tree into two shared headers, one for the libraries and programs, one
# for the tests, which every target of that kind reuses. Reuse needs the same compile flags, so
# a target that builds with flags of its own (the picture generator) opts out.
#
# -DPUZZLE_PRECOMPILED_HEADERS=ON or OFF decides; by default they are on with the unity build.
# The file-by-file build (-DCMAKE_UNITY_BUILD=OFF) goes without, so that it keeps showing a
# source that lacks an include; so does GCC 12 in an optimised build, where it reports false
# out-of-bounds copies in std::string code inlined from a precompiled header (fixed in GCC 13).
if(NOT DEFINED PUZZLE_PRECOMPILED_HEADERS)
  set(PUZZLE_PRECOMPILED_HEADERS ${CMAKE_UNITY_BUILD})
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  set(build_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
     AND build_flags MATCHES "-O[1-9sgz]")
    set(PUZZLE_PRECOMPILED_HEADERS OFF)
  endif()
endif()

set(PUZZLE_PCH_LIBRARY_HEADERS
    <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
    <optional> <sstream> <stdexcept> <string> <string_view> <unordered_map> <utility> <variant>
    <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)
set(PUZZLE_PCH_TEST_HEADERS ${PUZZLE_PCH_LIBRARY_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# The target that compiles one kind's header; the others take its result.
function(puzzle_add_pch_donor name)
  cmake_parse_arguments(D "" "" "HEADERS;LIBS" ${ARGN})
  if(NOT PUZZLE_PRECOMPILED_HEADERS)
    return()
  endif()
  set(anchor "${CMAKE_BINARY_DIR}/pch/${name}.cpp")
  file(CONFIGURE OUTPUT "${anchor}" CONTENT "// Compiles the shared precompiled header.\n")
  add_library(${name} OBJECT "${anchor}")
  puzzle_target_defaults(${name} NO_PRECOMPILED_HEADERS)
  target_link_libraries(${name} PRIVATE ${D_LIBS})
  # C++ only: a C source of a consumer compiles without it.
  list(TRANSFORM D_HEADERS REPLACE "^(.+)$" "$<$<COMPILE_LANGUAGE:CXX>:\\1>")
  target_precompile_headers(${name} PRIVATE ${D_HEADERS})
endfunction()

# Called by puzzle_target_defaults: kind is "library" or "test".
function(puzzle_use_pch target kind)
  if(PUZZLE_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM puzzle_pch_${kind})
  endif()
endfunction()
