# Qt/X11 backends of the shell: panel.
# Presses outside our windows (XInput 2 raw buttons), and the X11 side of the
# notch panel: desktop hints and the input region (SHAPE).
target_sources(tavrin_platform_qt PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/X11GlobalClickMonitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11PanelWindow.cpp
)
find_package(PkgConfig REQUIRED)
pkg_check_modules(TavrinPanelXcb REQUIRED IMPORTED_TARGET GLOBAL xcb xcb-xinput xcb-shape)
target_link_libraries(tavrin_platform_qt PRIVATE PkgConfig::TavrinPanelXcb)
