#pragma once

#include "Core/Modules/TavrinModuleLayout.h"

struct TavrinSettings;

// How a first module layout comes about, for a new user and for a user of a
// version before the layout existed, and the upgrade every starting layout
// goes through. Pure: no storage, no logging, no failure.
namespace ModuleLayoutMigration {

// Every module at its manifest's default, no intro seen, nothing hidden, no
// connection switch stored.
TavrinModuleLayout newUserLayout();

// The layout the six older per-module switches describe. The music and file
// shelf switches were pages of the notch, never modules of their own: off,
// they hide a page and leave the notch and the tray on. A module that was on
// counts as already introduced.
TavrinModuleLayout layout(const TavrinSettings& legacy);

// The tray was once part of the notch: a layout without a tray record takes
// a copy of the notch's. Idempotent.
TavrinModuleLayout upgrade(TavrinModuleLayout layout);

} // namespace ModuleLayoutMigration
