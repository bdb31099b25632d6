# Tests of the core code of the buttons controls (tavrin_theme_tests).
target_sources(tavrin_theme_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TavrinButtonColorsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinButtonMetricsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinChipAndHeaderTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinPressStyleTests.cpp
)
