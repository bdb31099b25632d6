# Core (Qt-free) code of the inputs controls.
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ContinuousCornerOutline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinRingModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinTextFieldStyle.cpp
)
