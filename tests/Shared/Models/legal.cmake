# Legal acceptance and documents tests (tavrin_foundation_tests).
target_sources(tavrin_foundation_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LegalAcceptanceTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LegalDocumentTests.cpp
)
