# Tests of this area of the system services.
target_sources(tavrin_system_services_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GlobalShortcutServiceTests.cpp
)
target_sources(tavrin_system_services_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BatteryHardwareServiceTests.cpp
)
target_sources(tavrin_system_services_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CaffeineHardwareServiceTests.cpp
)
