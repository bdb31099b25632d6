# Qt, D-Bus and xcb backends of this area.
target_sources(tavrin_platform_qt PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QtPointerMonitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XInput2RawEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtScreenCoordinates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtScrollWheelMonitor.cpp
)
# RandR output numbers for the screens, XInput 2 raw motion for the pointer.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TavrinScreensXcb REQUIRED IMPORTED_TARGET GLOBAL xcb xcb-randr xcb-xinput)
target_link_libraries(tavrin_platform_qt PRIVATE PkgConfig::TavrinScreensXcb)
