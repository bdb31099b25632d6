# Every library the build takes from the system, found once. Libraries that
# come through pkg-config are imported as Tavrin::<pkg-config name>; those
# with a CMake package keep the package's own targets (Qt6::, ICU::,
# nlohmann_json::, GTest::).
find_package(nlohmann_json 3.10 REQUIRED)
find_package(ICU 70 REQUIRED COMPONENTS uc i18n)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

if(TAVRIN_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()

if(NOT TAVRIN_CORE_ONLY)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets DBus Network)
  # Some view tests type keys through the toolkit's shortcut handling.
  if(TAVRIN_BUILD_TESTS)
    find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
  endif()
endif()

# tavrin_import_pkg_config(<pkg-config module>): Tavrin::<module>.
function(tavrin_import_pkg_config module)
  string(MAKE_C_IDENTIFIER "TAVRIN_PKG_${module}" prefix)
  pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET GLOBAL ${module})
  add_library(Tavrin::${module} ALIAS PkgConfig::${prefix})
endfunction()

# X11: the gamma ramps and output numbers (randr), global hot keys (keysyms),
# raw pointer and button events (xinput), the panel's input region (shape);
# the volume (libpulse) and the alert sounds (libcanberra).
foreach(module IN ITEMS xcb xcb-randr xcb-keysyms xcb-xinput xcb-shape libpulse libcanberra)
  tavrin_import_pkg_config(${module})
endforeach()
# Only the tests drive a private X server with synthetic input.
if(TAVRIN_BUILD_TESTS AND NOT TAVRIN_CORE_ONLY)
  tavrin_import_pkg_config(xcb-xtest)
endif()
