# Shell core: menubar.
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TavrinMenuBarCoordinator.cpp
  ${CMAKE_SOURCE_DIR}/src/Features/MainWindow/TavrinWindowState.cpp
)
