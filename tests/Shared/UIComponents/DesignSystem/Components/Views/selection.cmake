# View tests of the selection controls (tavrin_design_views_tests).
target_sources(tavrin_design_views_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TavrinSegmentedControlTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinProgressBarTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinToggleTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinCheckboxTests.cpp
)
target_sources(tavrin_design_views_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ControlAnimatorTests.cpp
)
