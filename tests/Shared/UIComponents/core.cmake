# Tests of the core code of the shared UI components (tavrin_theme_tests).
target_sources(tavrin_theme_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MarqueeLayoutTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinZodizShapeTests.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/brand.cmake)
