# Sources of this area of the system services.
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FullDiskAccessRelaunch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModalPresenter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PermissionManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuickLookService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemNoticePoster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrashPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateManagerService.cpp
)
