# The browser build's stand-ins for the host packages. Emscripten has its own libc and GLES2
# headers, so the host's /usr/include must stay off the include path; the header-only
# libraries the code needs are reached through a folder of links to them instead.
set(PUZZLE_WEB_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${PUZZLE_WEB_HEADERS}")
foreach(dir IN ITEMS nlohmann glm stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${PUZZLE_WEB_HEADERS}/${dir}" SYMBOLIC)
endforeach()

function(puzzle_header_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE "${PUZZLE_WEB_HEADERS}")
endfunction()
puzzle_header_target(nlohmann_json::nlohmann_json)
puzzle_header_target(glm::glm)
# WebGL comes with Emscripten's own GLES2 headers and library.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)

# pkg_check_modules(STB) in the build files finds this description instead of the host's,
# which would link the host's libstb: stb's code is compiled for the browser by the web app.
set(web_pkgconfig "${CMAKE_BINARY_DIR}/pkgconfig")
file(WRITE "${web_pkgconfig}/stb.pc"
     "Name: stb\nDescription: stb headers for the browser build\nVersion: 0.0\nCflags: -isystem ${PUZZLE_WEB_HEADERS}\n")
set(ENV{PKG_CONFIG_LIBDIR} "${web_pkgconfig}")
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)

# The engine reports malformed assets by catching exceptions; Emscripten turns them off unless
# asked.
add_compile_options(-fexceptions)
# Its clang 14 has only the Coroutines TS spelling (see engine/core/coroutine.h) and warns that
# it is deprecated at every co_await.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
