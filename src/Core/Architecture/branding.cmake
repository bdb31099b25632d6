# Branding texts (core).
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TavrinBranding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinInfoDictionary.cpp
)
