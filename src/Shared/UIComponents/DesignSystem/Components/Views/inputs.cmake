# Views (Qt) of the inputs controls, part of tavrin_ui.
target_sources(tavrin_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TavrinRing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinTextField.cpp
)
