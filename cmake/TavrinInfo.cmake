# The application information (version, build, report address) written into
# the built bundle.
# The build number is set by whoever cuts a release; a developer build is "1".
set(TAVRIN_BUILD_NUMBER "1" CACHE STRING "Build number written into the bundle's Info.json")
# The value lands inside a JSON string unescaped, so keep it to plain characters.
if(NOT TAVRIN_BUILD_NUMBER MATCHES "^[A-Za-z0-9._+-]+$")
  message(FATAL_ERROR "TAVRIN_BUILD_NUMBER must be letters, digits and . _ + - only: '${TAVRIN_BUILD_NUMBER}'")
endif()

# The endpoint problem and crash reports are sent to. Empty (the default)
# builds a program that offers no way to send a report at all; there is no
# built-in server. Only a plain https address is accepted, both because the
# reports must travel encrypted and because the value lands in a JSON string.
set(TAVRIN_REPORT_URL "" CACHE STRING "https address that problem and crash reports are sent to (empty: no reports)")
set(TAVRIN_REPORT_URL_ENTRY "")
if(NOT TAVRIN_REPORT_URL STREQUAL "")
  if(NOT TAVRIN_REPORT_URL MATCHES "^https://[A-Za-z0-9.-]+(:[0-9]+)?(/[A-Za-z0-9._~!$&'()*+,;=:@%/?-]*)?$")
    message(FATAL_ERROR "TAVRIN_REPORT_URL must be an https address with a host: '${TAVRIN_REPORT_URL}'")
  endif()
  set(TAVRIN_REPORT_URL_ENTRY ",\n  \"TavrinReportURL\": \"${TAVRIN_REPORT_URL}\"")
endif()

# A report server whose certificate comes from a private authority (one run
# for a company's own machines) is reached by shipping that authority's
# certificate in the bundle: it is trusted beside the system's, for the
# report server only, and checked in full like any other.
set(TAVRIN_REPORT_CA "" CACHE FILEPATH "PEM certificate of the authority that signed the report server's certificate (empty: the system's authorities only)")
set(TAVRIN_REPORT_CA_NAME "ReportAuthority.pem")
if(NOT TAVRIN_REPORT_CA STREQUAL "")
  if(TAVRIN_REPORT_URL STREQUAL "")
    message(FATAL_ERROR "TAVRIN_REPORT_CA names the authority of a report server, but TAVRIN_REPORT_URL names none")
  endif()
  if(NOT EXISTS "${TAVRIN_REPORT_CA}")
    message(FATAL_ERROR "TAVRIN_REPORT_CA does not exist: '${TAVRIN_REPORT_CA}'")
  endif()
  string(APPEND TAVRIN_REPORT_URL_ENTRY ",\n  \"TavrinReportCertificate\": \"${TAVRIN_REPORT_CA_NAME}\"")
endif()

set(TAVRIN_INFO_FILE ${CMAKE_BINARY_DIR}/generated/Info.json)
configure_file(${CMAKE_SOURCE_DIR}/Resources/Info.json.in ${TAVRIN_INFO_FILE} @ONLY)
# The bundle copy is made afresh on every build, so the information is put
# back into it each time, after the copy.
add_custom_command(TARGET tavrin_bundle POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${TAVRIN_INFO_FILE} ${CMAKE_BINARY_DIR}/bin/Tavrin_Tavrin.bundle/Info.json
  COMMENT "Writing the application information into the resource bundle")
if(NOT TAVRIN_REPORT_CA STREQUAL "")
  add_custom_command(TARGET tavrin_bundle POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${TAVRIN_REPORT_CA} ${CMAKE_BINARY_DIR}/bin/Tavrin_Tavrin.bundle/${TAVRIN_REPORT_CA_NAME}
    COMMENT "Copying the report server's authority into the resource bundle")
endif()

if(NOT TAVRIN_CORE_ONLY)
  include(GNUInstallDirs)
  install(FILES ${TAVRIN_INFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrin/Tavrin_Tavrin.bundle)
  if(NOT TAVRIN_REPORT_CA STREQUAL "")
    install(FILES ${TAVRIN_REPORT_CA} DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrin/Tavrin_Tavrin.bundle
            RENAME ${TAVRIN_REPORT_CA_NAME})
  endif()
endif()
