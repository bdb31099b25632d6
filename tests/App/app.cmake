# Shell view tests: single instance (tavrin_shell_tests).
target_sources(tavrin_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SingleInstanceTests.cpp)
