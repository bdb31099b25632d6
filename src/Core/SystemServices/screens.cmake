# Sources of this area of the system services.
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DefaultZodizHotZoneProvider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisplayManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HoverDetectorService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZodizGestureCoordinator.cpp
)
