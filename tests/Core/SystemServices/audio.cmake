# Tests of this area of the system services.
target_sources(tavrin_system_services_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DisplayBrightnessServiceTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemAudioDeviceTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemHUDServiceTests.cpp
)
