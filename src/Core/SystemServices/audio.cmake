# Sources of this area of the system services.
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DisplayBrightnessService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemAudioDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemHUDService.cpp
)
