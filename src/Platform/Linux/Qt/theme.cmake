# Qt, D-Bus and xcb backends of this area.
target_sources(tavrin_platform_qt PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PortalSystemAppearance.cpp
)
# The compositor check asks the X server who owns the compositing selection.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TavrinThemeXcb REQUIRED IMPORTED_TARGET GLOBAL xcb)
target_link_libraries(tavrin_platform_qt PRIVATE PkgConfig::TavrinThemeXcb)
