# Tests of the Qt/D-Bus/X11 backends of this area (add to tavrin_system_backends_tests).
target_sources(tavrin_system_backends_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DesktopNotificationsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopPreviewAndAlertTests.cpp
)
