# Core (Qt-free) code of the shared components.
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LayerTempo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RelaunchSchedule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaveformBarsLayout.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/buttons.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/selection.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/inputs.cmake)
