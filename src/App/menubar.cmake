# Shell (Qt): menubar, part of tavrin_ui.
target_sources(tavrin_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QtStatusItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinPreferencesWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnboardingWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtAppWindows.cpp
)
