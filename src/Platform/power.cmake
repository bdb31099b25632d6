# Qt-free stand-ins and Linux backends of this area.
target_sources(tavrin_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Linux/X11KeyMapping.cpp
)
target_sources(tavrin_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Linux/SysfsPowerSupply.cpp
)
