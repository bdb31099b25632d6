# Qt, D-Bus and xcb backends of this area.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TAVRIN_POWER_XCB REQUIRED IMPORTED_TARGET GLOBAL xcb xcb-keysyms)
target_sources(tavrin_platform_qt PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/XcbHotKeyRegistry.cpp
)
target_link_libraries(tavrin_platform_qt PUBLIC PkgConfig::TAVRIN_POWER_XCB)
target_sources(tavrin_platform_qt PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SysfsPowerSources.cpp
)
target_sources(tavrin_platform_qt PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DBusPowerAssertions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogindScreenLock.cpp
)
