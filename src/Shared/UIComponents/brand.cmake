# The brand mark outline (core).
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TavrinLogoShape.cpp
)
