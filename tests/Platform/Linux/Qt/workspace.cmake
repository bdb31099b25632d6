# The workspace watcher against a private Xvfb: a process of its own, since
# the server and DISPLAY are set up for the whole executable.
tavrin_add_tests(tavrin_workspace_x11_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/X11WorkspaceWatcherTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XvfbServer.cpp
    ${CMAKE_SOURCE_DIR}/tests/Support/QtTestApp.cpp
  LIBS tavrin_platform_qt tavrin_platform_testing PkgConfig::TavrinWorkspaceXcb)
