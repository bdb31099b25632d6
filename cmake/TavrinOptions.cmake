# One interface target carries the language level, the warnings and the
# sanitizers for every target of the project.
add_library(tavrin_options INTERFACE)
target_compile_features(tavrin_options INTERFACE cxx_std_20)
target_compile_options(tavrin_options INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast)
if(TAVRIN_WERROR)
  target_compile_options(tavrin_options INTERFACE -Werror)
endif()
target_compile_definitions(tavrin_options INTERFACE QT_NO_CONTEXTLESS_CONNECT QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII
  QT_DISABLE_DEPRECATED_UP_TO=0x060400)
target_include_directories(tavrin_options INTERFACE ${CMAKE_SOURCE_DIR}/src)

# lld, where installed, links the several dozen programs of the build (most
# of them tests on the same large libraries) several times faster than the
# default linker does.
if(CMAKE_CXX_COMPILER_LOADED)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TAVRIN_HAVE_LLD)
  if(TAVRIN_HAVE_LLD)
    target_link_options(tavrin_options INTERFACE -fuse-ld=lld)
  endif()
endif()

# AddressSanitizer and UndefinedBehaviorSanitizer; any report ends the process,
# so a test that only survives a fault still fails.
if(TAVRIN_SANITIZE)
  set(tavrin_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(tavrin_options INTERFACE ${tavrin_sanitizers})
  target_link_options(tavrin_options INTERFACE ${tavrin_sanitizers})
endif()

# tavrin_linked_libraries(<target> <out>): what <target> links, privately or
# through its link interface, each once.
function(tavrin_linked_libraries target out)
  set(libs "")
  foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(found ${target} ${property})
    if(found)
      list(APPEND libs ${found})
    endif()
  endforeach()
  list(TRANSFORM libs REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
  list(REMOVE_DUPLICATES libs)
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# Fails the configure step when the toolkit, the views or a Linux backend
# reaches the core through its link interface: the core speaks to the system
# only through the stand-ins of tavrin_platform. The core-only build also
# checks the toolkit half at compile time, since Qt is not even found there.
function(tavrin_assert_core_layering target)
  tavrin_linked_libraries(${target} libs)
  foreach(lib IN LISTS libs)
    if(lib MATCHES "^Qt[0-9]*::|^Qt6|^tavrin_ui$|^tavrin_platform_linux|^tavrin_platform_testing$")
      message(FATAL_ERROR "${target} may link only the stand-ins (tavrin_platform), but links ${lib}")
    endif()
    if(TARGET ${lib} AND lib MATCHES "^tavrin_")
      tavrin_assert_core_layering(${lib})
    endif()
  endforeach()
endfunction()
