# Views (Qt) of the selection controls, part of tavrin_ui.
target_sources(tavrin_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ControlAnimator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlPainting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinSegmentedControlView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinProgressBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinToggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinCheckbox.cpp
)
