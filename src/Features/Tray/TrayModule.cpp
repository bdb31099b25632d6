/*
 * Looks the tray's manifest up once and keeps a copy for manifest().
 */
#include "Features/Tray/TrayModule.h"

TrayModule::TrayModule() : manifest_(TavrinModuleManifest::manifest(TavrinModuleID::tray)) {}
