# Shell core tests: menubar (tavrin_foundation_tests).
target_sources(tavrin_foundation_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TavrinMenuBarCoordinatorTests.cpp)
