# Project-wide compile settings and small helpers shared by every CMakeLists.

# PUZZLE_SANITIZE: ON (address and undefined behaviour), "thread" (data races; not
# combinable with the address sanitizer) or "fuzzer" (clang only: address and undefined
# behaviour plus libFuzzer's coverage hooks; the fuzz targets link libFuzzer's main themselves).
if(PUZZLE_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(PUZZLE_SANITIZE STREQUAL "fuzzer")
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(PUZZLE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings as errors on the project's own targets (third-party headers are included as system).
function(puzzle_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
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
#                    [DEPENDS targets the tests run, such as the executable])
# PUZZLE_BUILD_GAME_PLAYS=OFF leaves out the scripted plays through the real executable (label
# "games"), for a sanitizer tree that runs only the other tests.
function(puzzle_add_gtest)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS;DEPENDS" ${ARGN})
  if("games" IN_LIST T_LABELS AND NOT PUZZLE_BUILD_GAME_PLAYS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  puzzle_target_defaults(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE PUZZLE_ASSETS_DIR="${PUZZLE_ASSETS_DIR}"
                             PUZZLE_BINARY_DIR="${CMAKE_BINARY_DIR}" PUZZLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(TARGET assets)
    add_dependencies(${T_NAME} assets)
  endif()
  if(T_DEPENDS)
    add_dependencies(${T_NAME} ${T_DEPENDS})
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
endfunction()

# One test executable from every *.cpp of the current folder. Usage:
#   puzzle_glob_gtest(NAME unit_core LIBS engine_core LABELS unit)
function(puzzle_glob_gtest)
  cmake_parse_arguments(T "" "NAME" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  puzzle_add_gtest(NAME ${T_NAME} SOURCES ${sources} LIBS ${T_LIBS} LABELS ${T_LABELS})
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
