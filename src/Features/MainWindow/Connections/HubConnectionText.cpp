/*
 * Looks up a connection's two sentences under keys formed from its raw value.
 */
#include "Features/MainWindow/Connections/HubConnectionText.h"

#include "Core/Localization/Loc.h"

namespace {

// The raw value is part of the key, so changing one means renaming its texts too.
std::string key(TavrinConnectionID connection, std::string_view part) {
    std::string out = "connection.";
    out += rawValue(connection);
    out += '.';
    out += part;
    return out;
}

} // namespace

namespace HubConnectionText {

std::string when(TavrinConnectionID connection) {
    return loc(key(connection, "when"));
}

std::string never(TavrinConnectionID connection) {
    return loc(key(connection, "never"));
}

} // namespace HubConnectionText
