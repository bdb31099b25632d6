# Tests of this area of the system services.
target_sources(tavrin_system_services_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FullDiskAccessRelaunchTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModalPresenterTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PermissionManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuickLookServiceTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemNoticePosterTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrashPathTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateManagerServiceTests.cpp
)
