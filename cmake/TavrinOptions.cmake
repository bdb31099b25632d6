# One interface target carries the language level and the warnings for every
# target of the project.
add_library(tavrin_options INTERFACE)
target_compile_features(tavrin_options INTERFACE cxx_std_20)
target_compile_options(tavrin_options INTERFACE -Wall -Wextra -Wpedantic)
if(TAVRIN_WERROR)
  target_compile_options(tavrin_options INTERFACE -Werror)
endif()
target_compile_definitions(tavrin_options INTERFACE QT_NO_CONTEXTLESS_CONNECT QT_NO_KEYWORDS)
target_include_directories(tavrin_options INTERFACE ${CMAKE_SOURCE_DIR}/src)

# Fails the configure step when a Qt library reaches the given target through
# its link interface; the core-only build checks the same at compile time.
function(tavrin_assert_no_qt target)
  get_target_property(libs ${target} LINK_LIBRARIES)
  foreach(lib IN LISTS libs)
    if(lib MATCHES "Qt[0-9]*::|Qt6|tavrin_ui|tavrin_platform_qt")
      message(FATAL_ERROR "${target} must not link Qt, but links ${lib}")
    endif()
    if(TARGET ${lib} AND lib MATCHES "^tavrin_")
      tavrin_assert_no_qt(${lib})
    endif()
  endforeach()
endfunction()
