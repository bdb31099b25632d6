# Workspace watcher: the current desktop of the X11 window manager, on a connection of its own.
target_sources(tavrin_platform_qt PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/X11WorkspaceWatcher.cpp
)
find_package(PkgConfig REQUIRED)
pkg_check_modules(TavrinWorkspaceXcb REQUIRED IMPORTED_TARGET GLOBAL xcb)
target_link_libraries(tavrin_platform_qt PRIVATE PkgConfig::TavrinWorkspaceXcb)
