# The assets the tools generate (pictures, masks, sounds) come out the same from any tree of the
# same sources. A tree may take them from another tree's assets folder instead of building and
# running the tools again (the sanitizer presets name the default tree's): under the sanitizers
# that would cost minutes. Where that folder lacks an output, or holds one older than the tool's
# sources when this tree is configured, this tree generates them itself.
set(PUZZLE_GENERATED_ASSETS_FROM "" CACHE PATH
    "Assets folder of another tree of these sources to copy the generated assets from (empty: generate)")

# One generator run. Usage:
#   puzzle_generate_assets(TOOL picture_gen OUTPUTS a.jpg b.jpg COMMAND picture_gen ... COMMENT "...")
# The tool is built only for the runs that are not copied.
function(puzzle_generate_assets)
  cmake_parse_arguments(G "" "TOOL;COMMENT" "OUTPUTS;COMMAND" ${ARGN})
  # Each tool lives in a folder of its own with the library it is made from.
  get_target_property(tool_dir ${G_TOOL} SOURCE_DIR)
  file(GLOB tool_sources "${tool_dir}/*.cpp" "${tool_dir}/*.h")
  set(copy_commands)
  set(copied_from)
  set(copy ${PUZZLE_GENERATED_ASSETS_FROM})
  foreach(output IN LISTS G_OUTPUTS)
    if(NOT copy)
      break()
    endif()
    file(RELATIVE_PATH relative "${PUZZLE_ASSETS_DIR}" "${output}")
    set(source "${PUZZLE_GENERATED_ASSETS_FROM}/${relative}")
    if(NOT EXISTS "${source}")
      set(copy OFF)
    endif()
    foreach(tool_source IN LISTS tool_sources)
      if("${tool_source}" IS_NEWER_THAN "${source}")
        set(copy OFF)
      endif()
    endforeach()
    get_filename_component(output_dir "${output}" DIRECTORY)
    list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E make_directory "${output_dir}"
         COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${output}")
    list(APPEND copied_from "${source}")
  endforeach()
  if(copy)
    add_custom_command(OUTPUT ${G_OUTPUTS} ${copy_commands} DEPENDS ${copied_from}
                       COMMENT "${G_COMMENT} (copied from ${PUZZLE_GENERATED_ASSETS_FROM})" VERBATIM)
    # Built only where a run below needs it.
    set_target_properties(${G_TOOL} PROPERTIES EXCLUDE_FROM_ALL ON)
  else()
    add_custom_command(OUTPUT ${G_OUTPUTS} COMMAND ${G_COMMAND} DEPENDS ${G_TOOL} COMMENT "${G_COMMENT}"
                       VERBATIM)
  endif()
endfunction()
