cmake_minimum_required(VERSION 3.25)
# Which file of src/ may include which. Run as
#   cmake -DTAVRIN_SOURCE_DIR=<the src folder> -P cmake/CheckIncludes.cmake
# It prints every include that breaks a rule, as
#   src/<file>:<line>: includes "<header>": <rule>: <why>
# and fails when there is any. The build runs it whenever a file of src/ changes.
#
# It reads every #include line of every .h and .cpp under src/. A quoted
# include is written from src/, the include root ("Core/Modules/TavrinCore.h");
# a generated "X.moc" is always allowed. The rules:
#
#   layers    A file includes only its own layer and the layers below it, as the
#             table below has them, lowest first. Core/, Shared/Models/ and
#             Shared/Utilities/ are one layer; the sub-layers of Platform/ include
#             only what their row names.
#   backends  A header of Platform/Linux/ is included only from Platform/Linux/
#             and from the composition root: App/AppDelegate.cpp and App/Root/.
#   fakes     Nothing outside Platform/Testing/ includes Platform/Testing/: the
#             fakes are for the tests.
#   features  The first folder under Features/ is a feature. A file of one feature
#             includes a file of another only when that other publishes it, with
#             tavrin_publish_headers(...) in its own Features/<name>/CMakeLists.txt
#             (paths from the feature's folder).
#   views     A file outside every Views/ folder and outside App/ includes nothing
#             that lies in a Views/ folder: the core never sees a view.
#   no Qt     A file of the core library (Core/, Shared/, Features/, outside
#             Views/) has no #include <Q...> line.
#
#   folder (from src/)     layer        may include the layers
set(layer_table
  "Platform/"             platform     "platform"
  "Platform/Testing/"     fakes        "platform fakes"
  "Platform/Linux/"       backends     "platform backends"
  "Platform/Linux/Qt/"    qt-backends  "platform backends qt-backends"
  "Platform/Linux/Mpris/" qt-backends  "platform backends qt-backends"
  "Core/"                 core         "platform fakes backends qt-backends core"
  "Shared/Models/"        core         "platform fakes backends qt-backends core"
  "Shared/Utilities/"     core         "platform fakes backends qt-backends core"
  "Shared/UIComponents/"  design       "platform fakes backends qt-backends core design"
  "Features/"             features     "platform fakes backends qt-backends core design features"
  "App/"                  app          "platform fakes backends qt-backends core design features app"
)
set(composition_root App/AppDelegate.cpp App/Root/)

if(TAVRIN_SOURCE_DIR)
  get_filename_component(TAVRIN_SOURCE_DIR "${TAVRIN_SOURCE_DIR}" ABSOLUTE)
endif()
if(NOT IS_DIRECTORY "${TAVRIN_SOURCE_DIR}")
  message(FATAL_ERROR "Pass the src folder: cmake -DTAVRIN_SOURCE_DIR=<src> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

# The table as lookups: the longest folder that starts a path gives its layer.
set(layer_folders "")
while(layer_table)
  list(POP_FRONT layer_table folder layer allowed)
  list(APPEND layer_folders "${folder}")
  set(layer_of_${folder} "${layer}")
  separate_arguments(allowed_of_${folder} UNIX_COMMAND "${allowed}")
endwhile()
# Longest folder first, so that the first alternative that matches is the layer.
list(SORT layer_folders ORDER DESCENDING)
string(REPLACE ";" "|" layer_pattern "^(${layer_folders})")
list(GET composition_root 0 root_file)
list(GET composition_root 1 root_folder)

# What each feature publishes, read from the tavrin_publish_headers calls of
# its own CMakeLists.txt, as paths from src/.
file(GLOB features LIST_DIRECTORIES true RELATIVE "${TAVRIN_SOURCE_DIR}/Features" "${TAVRIN_SOURCE_DIR}/Features/*")
foreach(feature IN LISTS features)
  set(published_${feature} "")
  set(list_file "${TAVRIN_SOURCE_DIR}/Features/${feature}/CMakeLists.txt")
  if(NOT EXISTS "${list_file}")
    continue()
  endif()
  file(READ "${list_file}" text)
  string(REGEX REPLACE "#[^\n]*" "" text "${text}")
  string(REGEX MATCHALL "tavrin_publish_headers[ \t\r\n]*\\([^)]*\\)" calls "${text}")
  foreach(call IN LISTS calls)
    string(REGEX REPLACE "^[^(]*\\(([^)]*)\\)$" "\\1" headers "${call}")
    separate_arguments(headers UNIX_COMMAND "${headers}")
    list(TRANSFORM headers PREPEND "Features/${feature}/")
    list(APPEND published_${feature} ${headers})
  endforeach()
endforeach()

# What the rules ask of the including file, found once for each file.
macro(read_file_facts)
  set(file_folder "")
  if(file MATCHES "${layer_pattern}")
    set(file_folder "${CMAKE_MATCH_1}")
  endif()
  set(file_is_view FALSE)
  if(file MATCHES "(^|/)Views/")
    set(file_is_view TRUE)
  endif()
  set(file_is_core FALSE)
  if(file MATCHES "^(Core|Shared|Features)/" AND NOT file_is_view)
    set(file_is_core TRUE)
  endif()
  set(file_may_see_views ${file_is_view})
  if(file MATCHES "^App/")
    set(file_may_see_views TRUE)
  endif()
  set(file_may_name_backends FALSE)
  if(file MATCHES "^Platform/Linux/" OR file STREQUAL root_file OR file MATCHES "^${root_folder}")
    set(file_may_name_backends TRUE)
  endif()
  set(file_feature "")
  if(file MATCHES "^Features/([^/]+)/")
    set(file_feature "${CMAKE_MATCH_1}")
  endif()
endmacro()

macro(break_rule rule why)
  list(APPEND violations "src/${file}:${line}: includes ${spelled}: ${rule}: ${why}")
endmacro()

# Adds to `violations` what the include `spelled` ("X" or <X>) on `line` breaks.
macro(check_include)
  string(REGEX REPLACE "^.(.*).$" "\\1" target "${spelled}")
  if(spelled MATCHES "^<")
    if(file_is_core AND target MATCHES "^Q")
      break_rule("no Qt" "the core library (Core/, Shared/, Features/ outside Views/) never includes Qt")
    endif()
  elseif(NOT target MATCHES "\\.moc$")
    if(target MATCHES "(^|/)\\.")
      cmake_path(SET target NORMALIZE "${target}")
    endif()

    if(NOT target MATCHES "${layer_pattern}")
      break_rule("layers" "lies in no layer (an include is written from src/)")
    elseif(NOT file_folder STREQUAL "" AND NOT layer_of_${CMAKE_MATCH_1} IN_LIST allowed_of_${file_folder})
      break_rule("layers" "${file_folder} may not include ${CMAKE_MATCH_1}, which is not below it")
    endif()

    if(NOT file_may_name_backends AND target MATCHES "^Platform/Linux/")
      break_rule("backends" "only Platform/Linux/ and the composition root (${root_file}, ${root_folder}) include a backend")
    endif()

    if(target MATCHES "^Platform/Testing/" AND NOT file MATCHES "^Platform/Testing/")
      break_rule("fakes" "only the tests include Platform/Testing/")
    endif()

    if(NOT file_feature STREQUAL "" AND target MATCHES "^Features/([^/]+)/(.*)$" AND NOT CMAKE_MATCH_1 STREQUAL file_feature)
      if(NOT target IN_LIST published_${CMAKE_MATCH_1})
        break_rule("features" "${CMAKE_MATCH_1} does not publish ${CMAKE_MATCH_2} (tavrin_publish_headers in Features/${CMAKE_MATCH_1}/CMakeLists.txt)")
      endif()
    endif()

    if(NOT file_may_see_views AND target MATCHES "(^|/)Views/")
      break_rule("views" "only a view or App/ includes a view")
    endif()
  endif()
endmacro()

file(GLOB_RECURSE files RELATIVE "${TAVRIN_SOURCE_DIR}" "${TAVRIN_SOURCE_DIR}/*.h" "${TAVRIN_SOURCE_DIR}/*.cpp")
list(SORT files)
set(violations "")
set(include_line "(^|\n)[ \t]*#[ \t]*include[ \t]*([\"<][^\">\n]*[\">])")
foreach(file IN LISTS files)
  read_file_facts()
  file(READ "${TAVRIN_SOURCE_DIR}/${file}" rest)
  # From one include to the next, counting the lines passed; `rest` starts on `line`.
  set(line 1)
  while(rest MATCHES "${include_line}")
    set(spelled "${CMAKE_MATCH_2}")
    string(LENGTH "${CMAKE_MATCH_0}" length)
    string(FIND "${rest}" "${CMAKE_MATCH_0}" at)
    math(EXPR end "${at} + ${length}")
    if(CMAKE_MATCH_1)
      math(EXPR at "${at} + 1")
    endif()
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(REGEX REPLACE "[^\n]+" "" newlines "${before}")
    string(LENGTH "${newlines}" passed)
    math(EXPR line "${line} + ${passed}")
    string(SUBSTRING "${rest}" ${end} -1 rest)
    check_include()
  endwhile()
endforeach()

if(violations)
  list(LENGTH violations count)
  list(JOIN violations "\n" report)
  message("${report}")
  message(FATAL_ERROR "${count} includes break the include rules (listed above; the rules head "
    "${CMAKE_CURRENT_LIST_FILE})")
endif()
