# Core (Qt-free) code of the buttons controls.
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TavrinButtonColors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinButtonMetrics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinCardHeaderLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinChipStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinIconTileStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinPressStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinSpinnerModel.cpp
)
