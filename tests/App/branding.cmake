# Shell view tests: branding (tavrin_shell_tests).
target_sources(tavrin_shell_tests PRIVATE
  ${CMAKE_SOURCE_DIR}/tests/Support/ViewRendering.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinBrandingTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinTemplateLogoTests.cpp
)
# Pictures of the rendered mark land beside the other views' pictures.
target_compile_definitions(tavrin_shell_tests PRIVATE
  TAVRIN_VIEW_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output/views")
# The bundle beside the test program must carry what this build wrote.
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/TavrinBrandingTests.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TAVRIN_EXPECTED_VERSION="${PROJECT_VERSION}" TAVRIN_EXPECTED_BUILD="${TAVRIN_BUILD_NUMBER}")
