# Qt, D-Bus and xcb backends of this area.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TAVRIN_PULSE REQUIRED IMPORTED_TARGET GLOBAL libpulse)
pkg_check_modules(TAVRIN_XCB_RANDR REQUIRED IMPORTED_TARGET GLOBAL xcb xcb-randr)
target_sources(tavrin_platform_qt PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LinuxDisplayControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogindBacklight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PulseAudioDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XRandrGamma.cpp
)
target_link_libraries(tavrin_platform_qt PUBLIC PkgConfig::TAVRIN_PULSE PkgConfig::TAVRIN_XCB_RANDR)
