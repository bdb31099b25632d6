# Qt, D-Bus and xcb backends of this area.
target_sources(tavrin_platform_qt PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DesktopPermissions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtAlerts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FreedesktopNotifications.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtApplicationActivity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtQuickLookPanel.cpp
)
