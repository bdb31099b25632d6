# Tests of the core code of the shared components (tavrin_theme_tests).
target_sources(tavrin_theme_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LayerTempoTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RelaunchScheduleTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaveformBarsLayoutTests.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/buttons.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/selection.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/inputs.cmake)
