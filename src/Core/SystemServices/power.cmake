# Sources of this area of the system services.
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GlobalShortcutService.cpp
)
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BatteryHardwareService.cpp
)
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CaffeineHardwareService.cpp
)
