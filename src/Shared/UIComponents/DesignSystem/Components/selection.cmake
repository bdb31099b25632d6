# Core (Qt-free) code of the selection controls.
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SegmentedControlLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressBarLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToggleLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CheckboxLayout.cpp
)
