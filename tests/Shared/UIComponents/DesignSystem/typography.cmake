# Tests of text styles and motion (tavrin_theme_tests).
target_sources(tavrin_theme_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TavrinTypographyTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinMotionTests.cpp
)
