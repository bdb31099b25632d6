/*
 * Finds the texts of a module's introduction. Each lookup goes from the module to its table of
 * keys, then from the step to a position in that table, and finally through loc for the wording.
 * The key functions stop before that last stage, so they give the same answer in every language.
 */
#include "Features/MainWindow/HubIntroText.h"

#include "Core/Localization/Loc.h"

#include <array>

namespace HubIntroText {

namespace {

// One module's keys; titles and texts are parallel, so the same position in both belongs to the
// same step.
struct ModuleKeys {
    std::array<std::string_view, kStepCount> titles;
    std::array<std::string_view, kStepCount> texts;
    std::string_view permission;
};

// Spelled out rather than built from the module's raw value, so a search for
// a key finds its one use.
const ModuleKeys& keys(TavrinModuleID module) {
    // The values are filled in by position: titles, then texts, then the permission key. Titles
    // and texts have the same type, so swapping them would still compile. Being static, the tables
    // outlive the call and can be returned by reference.
    static const ModuleKeys zodiz{
        {"hub.intro.zodiz.1.title", "hub.intro.zodiz.2.title", "hub.intro.zodiz.3.title"},
        {"hub.intro.zodiz.1.text", "hub.intro.zodiz.2.text", "hub.intro.zodiz.3.text"},
        "hub.intro.zodiz.permission"};
    static const ModuleKeys tray{
        {"hub.intro.tray.1.title", "hub.intro.tray.2.title", "hub.intro.tray.3.title"},
        {"hub.intro.tray.1.text", "hub.intro.tray.2.text", "hub.intro.tray.3.text"},
        "hub.intro.tray.permission"};
    static const ModuleKeys clipboard{
        {"hub.intro.clipboard.1.title", "hub.intro.clipboard.2.title", "hub.intro.clipboard.3.title"},
        {"hub.intro.clipboard.1.text", "hub.intro.clipboard.2.text", "hub.intro.clipboard.3.text"},
        "hub.intro.clipboard.permission"};
    static const ModuleKeys monitor{
        {"hub.intro.monitor.1.title", "hub.intro.monitor.2.title", "hub.intro.monitor.3.title"},
        {"hub.intro.monitor.1.text", "hub.intro.monitor.2.text", "hub.intro.monitor.3.text"},
        "hub.intro.monitor.permission"};
    static const ModuleKeys cleaner{
        {"hub.intro.cleaner.1.title", "hub.intro.cleaner.2.title", "hub.intro.cleaner.3.title"},
        {"hub.intro.cleaner.1.text", "hub.intro.cleaner.2.text", "hub.intro.cleaner.3.text"},
        "hub.intro.cleaner.permission"};
    static const ModuleKeys focus{
        {"hub.intro.focus.1.title", "hub.intro.focus.2.title", "hub.intro.focus.3.title"},
        {"hub.intro.focus.1.text", "hub.intro.focus.2.text", "hub.intro.focus.3.text"},
        "hub.intro.focus.permission"};
    switch (module) {
    case TavrinModuleID::zodiz:
        return zodiz;
    case TavrinModuleID::tray:
        return tray;
    case TavrinModuleID::clipboard:
        return clipboard;
    case TavrinModuleID::monitor:
        return monitor;
    case TavrinModuleID::cleaner:
        return cleaner;
    case TavrinModuleID::focus:
        return focus;
    }
    // A value outside the enumerators falls back to this table, so a reference can be returned in
    // any case.
    return zodiz;
}

// Since stepNumber answers 1, 2 or 3, the position is 0, 1 or 2 for any step, and the array access
// needs no further check.
std::size_t index(int step) {
    return static_cast<std::size_t>(stepNumber(step) - 1);
}

} // namespace

// Steps count from 0, the numbers in the keys from 1. Anything other than 0 or 1 becomes 3, so 2
// gives 3, and so do 7 and -1.
int stepNumber(int step) {
    if (step == 0) {
        return 1;
    }
    return step == 1 ? 2 : 3;
}

std::string_view titleKey(TavrinModuleID module, int step) {
    return keys(module).titles[index(step)];
}

std::string_view textKey(TavrinModuleID module, int step) {
    return keys(module).texts[index(step)];
}

std::string_view permissionKey(TavrinModuleID module) {
    return keys(module).permission;
}

// The wording is looked up at each call and not kept, so a caller that stores it holds the text of
// that moment.
std::string title(TavrinModuleID module, int step) {
    return loc(titleKey(module, step));
}

std::string text(TavrinModuleID module, int step) {
    return loc(textKey(module, step));
}

std::string permission(TavrinModuleID module) {
    return loc(permissionKey(module));
}

} // namespace HubIntroText
