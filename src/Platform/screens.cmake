# Qt-free stand-ins and Linux backends of this area.
target_sources(tavrin_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Linux/NoHaptics.cpp
)
