# Text styles and motion curves.
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TavrinTypography.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinMotion.cpp
)
