# View tests of the inputs controls (tavrin_design_views_tests).
target_sources(tavrin_design_views_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TavrinRingTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinTextFieldTests.cpp
)
