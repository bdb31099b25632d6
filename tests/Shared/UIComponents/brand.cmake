# Tests of the brand mark outline (tavrin_theme_tests).
target_sources(tavrin_theme_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TavrinLogoShapeTests.cpp
)
