# Tests of the core code of the inputs controls (tavrin_theme_tests).
target_sources(tavrin_theme_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ContinuousCornerOutlineTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinRingModelTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinTextFieldStyleTests.cpp
)
