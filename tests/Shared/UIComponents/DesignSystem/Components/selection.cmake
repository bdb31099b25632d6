# Tests of the core code of the selection controls (tavrin_theme_tests).
target_sources(tavrin_theme_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SegmentedControlLayoutTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressBarLayoutTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToggleLayoutTests.cpp
)
