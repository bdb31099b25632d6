# Shell core: panel.
target_sources(tavrin_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ZodizPanelCoordinator.cpp)
