# Tests of the Qt-free Linux backends of this area (add to tavrin_platform_tests).
target_sources(tavrin_platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DesktopSystemQuitTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MountTableTests.cpp
)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/MountTableTests.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TAVRIN_DESKTOP_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
