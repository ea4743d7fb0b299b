# Project-wide compile settings and small helpers shared by every CMakeLists.

# PUZZLE_SANITIZE: ON (address and undefined behaviour) or "thread" (data races; not
# combinable with the address sanitizer). With PUZZLE_BUILD_FUZZ (clang only) every target of an
# address-sanitizer tree also carries libFuzzer's coverage hooks, so that the one tree runs the
# tests and the fuzz targets (which link libFuzzer's main themselves).
if(PUZZLE_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(PUZZLE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(PUZZLE_BUILD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      message(FATAL_ERROR "PUZZLE_BUILD_FUZZ needs clang (libFuzzer)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
elseif(PUZZLE_BUILD_FUZZ)
  message(FATAL_ERROR "PUZZLE_BUILD_FUZZ needs PUZZLE_SANITIZE=ON (the asan preset)")
endif()

# LLVM's linker where it is installed: it links the sanitizer trees' test programs several
# times faster than the default one. The browser build links with Emscripten's own.
if(NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld PUZZLE_HAVE_LLD)
  option(PUZZLE_USE_LLD "Link with lld" ${PUZZLE_HAVE_LLD})
  if(PUZZLE_USE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# glm's experimental extensions (transform decomposition) are used across the engine; defined
# for every target so that all of them see glm alike and share one precompiled header.
add_compile_definitions(GLM_ENABLE_EXPERIMENTAL GLM_FORCE_SILENT_WARNINGS)

include(${CMAKE_CURRENT_LIST_DIR}/PrecompiledHeaders.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/GeneratedAssets.cmake)

# Warnings as errors on the project's own targets (third-party headers are included as system),
# and the shared precompiled header of the target's kind. Usage:
#   puzzle_target_defaults(target [TEST] [NO_PRECOMPILED_HEADERS])
function(puzzle_target_defaults target)
  cmake_parse_arguments(D "TEST;NO_PRECOMPILED_HEADERS" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
  if(D_NO_PRECOMPILED_HEADERS)
    return()
  endif()
  if(D_TEST)
    puzzle_use_pch(${target} test)
  else()
    puzzle_use_pch(${target} library)
  endif()
endfunction()

function(puzzle_add_subdirectory_if_exists dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt, in name order.
function(puzzle_add_all_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A GoogleTest executable, registered with CTest. Usage:
#   puzzle_add_gtest(NAME unit_engine SOURCES a.cpp b.cpp LIBS engine_core [LABELS unit]
#                    [DEPENDS targets the tests run, such as the executable] [COST seconds])
# PUZZLE_BUILD_GAME_PLAYS=OFF leaves out the scripted plays through the real executable (label
# "games"), for a sanitizer tree that runs only the other tests. COST guesses each test's run
# time: a parallel ctest starts the long ones first instead of leaving them for the end, where
# one would run alone (a clean tree has no timings of earlier runs). The plays default to 20.
function(puzzle_add_gtest)
  cmake_parse_arguments(T "" "NAME;COST" "SOURCES;LIBS;LABELS;DEPENDS" ${ARGN})
  if("games" IN_LIST T_LABELS AND NOT PUZZLE_BUILD_GAME_PLAYS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  puzzle_target_defaults(${T_NAME} TEST)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE PUZZLE_ASSETS_DIR="${PUZZLE_ASSETS_DIR}"
                             PUZZLE_BINARY_DIR="${CMAKE_BINARY_DIR}" PUZZLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(TARGET assets)
    add_dependencies(${T_NAME} assets)
  endif()
  if(T_DEPENDS)
    add_dependencies(${T_NAME} ${T_DEPENDS})
  endif()
  if(NOT T_COST AND "games" IN_LIST T_LABELS)
    set(T_COST 20)
  endif()
  set(cost)
  if(T_COST)
    set(cost COST ${T_COST})
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}" ${cost})
endfunction()

# One test executable from every *.cpp of the current folder. Usage:
#   puzzle_glob_gtest(NAME unit_core LIBS engine_core LABELS unit [COST seconds])
function(puzzle_glob_gtest)
  cmake_parse_arguments(T "" "NAME;COST" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  puzzle_add_gtest(NAME ${T_NAME} SOURCES ${sources} LIBS ${T_LIBS} LABELS ${T_LABELS} COST ${T_COST})
endfunction()

# A library from every *.cpp under the current folder (recursively), less the EXCLUDE files
# (names relative to the folder). Usage:
#   puzzle_glob_library(NAME engine_core LIBS PUBLIC glm::glm PRIVATE ... [EXCLUDE a.cpp])
function(puzzle_glob_library)
  cmake_parse_arguments(L "" "NAME" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(excluded IN LISTS L_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${L_NAME} STATIC ${sources})
  puzzle_target_defaults(${L_NAME})
  target_include_directories(${L_NAME} PUBLIC "${CMAKE_SOURCE_DIR}")
  if(L_LIBS)
    target_link_libraries(${L_NAME} ${L_LIBS})
  endif()
endfunction()
