# Core code of the notch overlay (view model), part of tavrin_core.
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ViewModels/ZodizOverlayViewModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewModels/ZodizWingLayout.cpp
)
