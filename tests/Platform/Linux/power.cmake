# Tests of the Qt-free Linux backends of this area (add to tavrin_platform_tests).
target_sources(tavrin_platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/X11KeyMappingTests.cpp
)
target_sources(tavrin_platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SysfsPowerSupplyTests.cpp
)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/SysfsPowerSupplyTests.cpp PROPERTIES
  COMPILE_DEFINITIONS "TAVRIN_POWER_SUPPLY_FIXTURES=\"${CMAKE_CURRENT_LIST_DIR}/Fixtures/power_supply\"")
