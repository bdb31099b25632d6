# Tests of the Qt/X11 backends of the shell: panel.
target_sources(tavrin_system_backends_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X11GlobalClickMonitorTests.cpp)

# The click monitor and the notch panel's window on a real X server: a
# private Xvfb for this process.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TavrinPanelX11Tests REQUIRED IMPORTED_TARGET xcb xcb-xtest xcb-shape)
tavrin_add_tests(tavrin_panel_x11_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PanelX11Tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XvfbServer.cpp
    ${CMAKE_SOURCE_DIR}/tests/Support/QtTestApp.cpp
  LIBS tavrin_ui tavrin_platform_testing PkgConfig::TavrinPanelX11Tests)
