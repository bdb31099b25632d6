# Tests of the notch view model (tavrin_zodiz_overlay_tests).
target_sources(tavrin_zodiz_overlay_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ZodizOverlayPagesTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZodizOverlaySizeTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZodizOverlayStateMachineTests.cpp
)
