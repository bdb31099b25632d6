# Tests of the Qt-free Linux backends of this area (add to tavrin_platform_tests).
target_sources(tavrin_platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NoHapticsTests.cpp
)
