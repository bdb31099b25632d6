# The legal documents and their parser.
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LegalDocument.cpp
)
