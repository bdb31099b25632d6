# Shell core tests: panel (tavrin_foundation_tests).
target_sources(tavrin_foundation_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ZodizPanelCoordinatorTests.cpp)
