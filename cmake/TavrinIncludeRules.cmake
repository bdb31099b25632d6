# Who may include what is kept by cmake/CheckIncludes.cmake, which the build
# runs as a step of its own; the rules head that script.

# tavrin_publish_headers(<path> ...) names the headers of a feature that other
# features may include, as paths from the feature's folder. The check reads
# these calls out of Features/<name>/CMakeLists.txt itself, so a call anywhere
# else would publish nothing: it is refused here.
function(tavrin_publish_headers)
  get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  if(NOT parent STREQUAL "${CMAKE_SOURCE_DIR}/src/Features")
    message(FATAL_ERROR "tavrin_publish_headers belongs in a feature's own CMakeLists.txt (src/Features/<name>/)")
  endif()
  foreach(header IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
      message(FATAL_ERROR "tavrin_publish_headers: ${CMAKE_CURRENT_SOURCE_DIR}/${header} does not exist")
    endif()
  endforeach()
endfunction()

# Adds the check of `source_dir` to the ALL target. It runs again only when a
# file it reads changed: the glob is the check's own input, not a list of
# sources to build, and CONFIGURE_DEPENDS lets a new header join it.
function(tavrin_check_includes source_dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_dir}/*.h ${source_dir}/*.cpp)
  file(GLOB publish_lists CONFIGURE_DEPENDS ${source_dir}/Features/*/CMakeLists.txt)
  set(script ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/includes-checked.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DTAVRIN_SOURCE_DIR=${source_dir} -P ${script}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${script} ${sources} ${publish_lists}
    COMMENT "Checking who includes what"
    VERBATIM)
  add_custom_target(tavrin_include_check ALL DEPENDS ${stamp})
endfunction()
