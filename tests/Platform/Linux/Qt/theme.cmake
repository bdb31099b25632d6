# Tests of the Qt/D-Bus/X11 backends of this area (add to tavrin_system_backends_tests).
target_sources(tavrin_system_backends_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PortalSystemAppearanceTests.cpp
)
target_link_libraries(tavrin_system_backends_tests PRIVATE PkgConfig::TavrinThemeXcb)
