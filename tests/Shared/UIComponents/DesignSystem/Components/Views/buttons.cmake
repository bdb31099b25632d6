# View tests of the buttons controls (tavrin_design_views_tests).
target_sources(tavrin_design_views_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TavrinButtonsViewTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinCardHeaderViewTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinChipViewTests.cpp
)
