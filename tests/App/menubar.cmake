# Shell view tests: menubar (tavrin_shell_tests).
target_sources(tavrin_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MenuBarWindowsTests.cpp)
