# Shell (Qt): the single instance and start-up, part of tavrin_ui.
target_sources(tavrin_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RebuildOnLanguageChange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RebuildOnLanguageChange.h
  ${CMAKE_CURRENT_LIST_DIR}/SingleInstance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SingleInstance.h
)
