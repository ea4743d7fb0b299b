# The browser build packages the assets a host build staged (authored ones and those its tools
# generate): the tools cannot run as WebAssembly at build time.
set(PUZZLE_HOST_ASSETS_DIR "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH
    "Assets folder of a host build (make web builds it first)")
# The fonts step of the build files copies into PUZZLE_ASSETS_DIR and hangs off `assets`; here
# that folder is only a by-product, the package is made from the host's.
add_custom_target(assets)
