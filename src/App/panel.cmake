# Shell (Qt): panel, part of tavrin_ui.
target_sources(tavrin_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ZodizPanel.cpp)
