# Tests of this area of the system services.
target_sources(tavrin_system_services_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DefaultZodizHotZoneProviderTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisplayManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HoverDetectorServiceTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZodizGestureCoordinatorTests.cpp
)
