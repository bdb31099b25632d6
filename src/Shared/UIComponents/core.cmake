# Core (Qt-free) code of the shared UI components.
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FrameTiming.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarqueeLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinZodizShape.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/brand.cmake)
