/*
 * Turns a system symbol name into the icon font's glyph by binary search over a constant array,
 * and can list the names that array holds. Both functions read the same rows, so a listed name is
 * also one the lookup finds. The search relies on the rows standing in ascending order of name; a
 * row in the wrong place can make its own name, or a neighbour's, go unfound. Nothing here changes
 * after compilation, so calls need no set-up, no order and no lock. The results hold views into
 * string literals, which live as long as the program.
 */
#include "Shared/UIComponents/Views/SymbolNameTable.h"

#include <algorithm>
#include <array>

namespace {

// One row of the table. Several names may share a glyph: pin, pin.fill, pin.slash and
// pin.slash.fill all give push_pin, so a row can be read from system name to icon but not back.
// The type stays a plain aggregate of literal types, which lets the whole array be built at
// compile time.
struct Entry {
    // The search key, unique in the table. Names compare character by character, not as numbers or
    // words: battery.100 and battery.100.bolt stand before battery.25 because '1' sorts before
    // '2', and a name stands before the longer ones it begins. The dot sorts before letters, so
    // play.fill comes ahead of playpause. A new row has to follow the same order.
    std::string_view systemName;
    // Passed on with the glyph but not used to find it: the lookup compares only systemName, and
    // SymbolImage draws from the code point alone.
    std::string_view iconName;
    // The values lie in Unicode's private use area (U+E000 to U+F8FF), where only the font gives a
    // character its shape. With another font the same value shows something else or nothing, so it
    // has meaning only together with the icon font's family.
    char32_t codepoint;
};

// Every system symbol name the views use, with the icon-font glyph that
// stands for it, sorted by name for the lookup below.
constexpr std::array kEntries{
    Entry{"app.badge", "notification_important", 0xe004},
    Entry{"app.dashed", "crop_free", 0xe3c2},
    Entry{"archivebox.fill", "archive", 0xe149},
    Entry{"arrow.clockwise", "refresh", 0xe5d5},
    Entry{"arrow.counterclockwise", "undo", 0xe166},
    Entry{"arrow.down", "arrow_downward", 0xe5db},
    Entry{"arrow.down.circle.fill", "arrow_circle_down", 0xf181},
    Entry{"arrow.down.forward.circle", "south_east", 0xf1e4},
    Entry{"arrow.left.and.right", "swap_horiz", 0xe8d4},
    Entry{"arrow.right", "arrow_forward", 0xe5c8},
    Entry{"arrow.triangle.2.circlepath", "sync", 0xe627},
    Entry{"arrow.up", "arrow_upward", 0xe5d8},
    Entry{"arrow.up.and.line.horizontal.and.arrow.down", "unfold_less", 0xe5d6},
    Entry{"arrow.up.forward", "north_east", 0xf1e1},
    Entry{"arrow.up.forward.app", "open_in_new", 0xe89e},
    Entry{"arrow.uturn.backward", "undo", 0xe166},
    Entry{"aspectratio", "aspect_ratio", 0xe85b},
    Entry{"backward.fill", "fast_rewind", 0xe020},
    Entry{"battery.0", "battery_alert", 0xe19c},
    Entry{"battery.100", "battery_full", 0xe1a4},
    Entry{"battery.100.bolt", "battery_charging_full", 0xe1a3},
    Entry{"battery.25", "battery_2_bar", 0xebe0},
    Entry{"battery.50", "battery_4_bar", 0xebe2},
    Entry{"battery.75", "battery_6_bar", 0xebd2},
    Entry{"calendar", "calendar_today", 0xe935},
    Entry{"calendar.badge.plus", "edit_calendar", 0xe742},
    Entry{"checklist", "checklist", 0xe6b1},
    Entry{"checkmark", "check", 0xe5ca},
    Entry{"checkmark.circle", "check_circle_outline", 0xe92d},
    Entry{"checkmark.circle.fill", "check_circle", 0xe86c},
    Entry{"checkmark.seal", "verified", 0xef76},
    Entry{"checkmark.seal.fill", "verified", 0xef76},
    Entry{"checkmark.shield", "verified_user", 0xe8e8},
    Entry{"chevron.down", "expand_more", 0xe5cf},
    Entry{"chevron.left", "chevron_left", 0xe5cb},
    Entry{"chevron.right", "chevron_right", 0xe5cc},
    Entry{"chevron.up", "expand_less", 0xe5ce},
    Entry{"chevron.up.chevron.down", "unfold_more", 0xe5d7},
    Entry{"circle.circle", "radio_button_checked", 0xe837},
    Entry{"circle.fill", "circle", 0xef4a},
    Entry{"clock", "schedule", 0xe8b5},
    Entry{"clock.arrow.circlepath", "history", 0xe889},
    Entry{"cloud.fill", "cloud", 0xe2bd},
    Entry{"cpu", "memory", 0xe322},
    Entry{"cube.fill", "view_in_ar", 0xe9fe},
    Entry{"cup.and.saucer", "coffee", 0xefef},
    Entry{"cup.and.saucer.fill", "coffee", 0xefef},
    Entry{"curlybraces", "data_object", 0xead3},
    Entry{"cursorarrow", "mouse", 0xe323},
    Entry{"display.2", "monitor", 0xef5b},
    Entry{"doc", "description", 0xe873},
    Entry{"doc.badge.ellipsis", "pending", 0xef64},
    Entry{"doc.badge.gearshape.fill", "settings_applications", 0xe8b9},
    Entry{"doc.on.clipboard", "content_paste", 0xe14f},
    Entry{"doc.on.clipboard.fill", "content_paste", 0xe14f},
    Entry{"doc.on.doc", "content_copy", 0xe14d},
    Entry{"doc.plaintext.fill", "article", 0xef42},
    Entry{"doc.text", "description", 0xe873},
    Entry{"doc.text.fill", "description", 0xe873},
    Entry{"dot.radiowaves.left.and.right", "wifi_tethering", 0xe1e2},
    Entry{"dot.radiowaves.up.forward", "sensors", 0xe51e},
    Entry{"drop.halffull", "opacity", 0xe91c},
    Entry{"ellipsis", "more_horiz", 0xe5d3},
    Entry{"envelope", "mail_outline", 0xe0e1},
    Entry{"envelope.fill", "mail", 0xe158},
    Entry{"exclamationmark", "priority_high", 0xe645},
    Entry{"exclamationmark.bubble", "feedback", 0xe87f},
    Entry{"exclamationmark.circle", "error_outline", 0xe001},
    Entry{"exclamationmark.triangle", "warning_amber", 0xf083},
    Entry{"exclamationmark.triangle.fill", "warning", 0xe002},
    Entry{"eye", "visibility", 0xe8f4},
    Entry{"flame.fill", "local_fire_department", 0xef55},
    Entry{"folder", "folder", 0xe2c7},
    Entry{"folder.badge.minus", "folder_off", 0xeb83},
    Entry{"forward.end.fill", "skip_next", 0xe044},
    Entry{"forward.fill", "fast_forward", 0xe01f},
    Entry{"gauge.with.dots.needle.50percent", "speed", 0xe9e4},
    Entry{"gauge.with.dots.needle.bottom.50percent", "speed", 0xe9e4},
    Entry{"gearshape", "settings", 0xe8b8},
    Entry{"gearshape.fill", "settings", 0xe8b8},
    Entry{"globe", "public", 0xe80b},
    Entry{"hammer", "build", 0xe869},
    Entry{"hammer.fill", "build", 0xe869},
    Entry{"hand.raised", "pan_tool", 0xe925},
    Entry{"hand.wave", "waving_hand", 0xe766},
    Entry{"heart.fill", "favorite", 0xe87d},
    Entry{"info.circle", "info_outline", 0xe88f},
    Entry{"info.circle.fill", "info", 0xe88e},
    Entry{"internaldrive", "storage", 0xe1db},
    Entry{"internaldrive.fill", "storage", 0xe1db},
    Entry{"ipad.and.iphone", "devices", 0xe1b1},
    Entry{"keyboard", "keyboard", 0xe312},
    Entry{"light.max", "light_mode", 0xe518},
    Entry{"lightbulb", "lightbulb", 0xe0f0},
    Entry{"line.3.horizontal", "menu", 0xe5d2},
    Entry{"link", "link", 0xe157},
    Entry{"list.bullet", "list", 0xe896},
    Entry{"lock", "lock_outline", 0xe899},
    Entry{"lock.fill", "lock", 0xe897},
    Entry{"lock.shield", "admin_panel_settings", 0xef3d},
    Entry{"macwindow", "web_asset", 0xe069},
    Entry{"magnifyingglass", "search", 0xe8b6},
    Entry{"memorychip", "memory", 0xe322},
    Entry{"minus", "remove", 0xe15b},
    Entry{"minus.circle", "remove_circle_outline", 0xe15d},
    Entry{"moon", "dark_mode", 0xe51c},
    Entry{"music.note", "music_note", 0xe405},
    Entry{"opticaldiscdrive.fill", "album", 0xe019},
    Entry{"paintpalette", "palette", 0xe40a},
    Entry{"paintpalette.fill", "palette", 0xe40a},
    Entry{"paperplane", "send", 0xe163},
    Entry{"pause", "pause", 0xe034},
    Entry{"pause.circle", "pause_circle_outline", 0xe036},
    Entry{"pause.fill", "pause", 0xe034},
    Entry{"person", "person", 0xe7fd},
    Entry{"photo", "image", 0xe3f4},
    Entry{"photo.on.rectangle", "photo_library", 0xe413},
    Entry{"photo.on.rectangle.angled", "collections", 0xe3b6},
    Entry{"pin", "push_pin", 0xf10d},
    Entry{"pin.fill", "push_pin", 0xf10d},
    Entry{"pin.slash", "push_pin", 0xf10d},
    Entry{"pin.slash.fill", "push_pin", 0xf10d},
    Entry{"play", "play_arrow", 0xe037},
    Entry{"play.circle", "play_circle_outline", 0xe039},
    Entry{"play.fill", "play_arrow", 0xe037},
    Entry{"playpause", "play_arrow", 0xe037},
    Entry{"plus", "add", 0xe145},
    Entry{"plus.circle.fill", "add_circle", 0xe147},
    Entry{"power", "power_settings_new", 0xe8ac},
    Entry{"record.circle", "radio_button_checked", 0xe837},
    Entry{"record.circle.fill", "radio_button_checked", 0xe837},
    Entry{"rectangle.dashed", "crop_free", 0xe3c2},
    Entry{"rectangle.topthird.inset.filled", "web_asset", 0xe069},
    Entry{"safari", "explore", 0xe87a},
    Entry{"safari.fill", "explore", 0xe87a},
    Entry{"scope", "gps_not_fixed", 0xe1b4},
    Entry{"shippingbox.fill", "inventory_2", 0xe1a1},
    Entry{"slider.horizontal.below.rectangle", "tune", 0xe429},
    Entry{"sparkles", "auto_awesome", 0xe65f},
    Entry{"speaker.slash.fill", "volume_off", 0xe04f},
    Entry{"speaker.wave.1.fill", "volume_mute", 0xe04e},
    Entry{"speaker.wave.2", "volume_down", 0xe04d},
    Entry{"speaker.wave.2.fill", "volume_down", 0xe04d},
    Entry{"speaker.wave.3.fill", "volume_up", 0xe050},
    Entry{"square.grid.2x2", "grid_view", 0xe9b0},
    Entry{"square.grid.3x3.square", "apps", 0xe5c3},
    Entry{"square.stack.3d.up.fill", "layers", 0xe53b},
    Entry{"sun.max", "wb_sunny", 0xe430},
    Entry{"sun.max.fill", "wb_sunny", 0xe430},
    Entry{"sun.min.fill", "brightness_low", 0xe1ad},
    Entry{"target", "track_changes", 0xe8e1},
    Entry{"text.line.first.and.arrowtriangle.forward", "short_text", 0xe261},
    Entry{"textformat.size", "format_size", 0xe245},
    Entry{"timer", "timer", 0xe425},
    Entry{"trash", "delete_outline", 0xe92e},
    Entry{"trash.fill", "delete", 0xe872},
    Entry{"tray", "inbox", 0xe156},
    Entry{"tray.and.arrow.down.fill", "move_to_inbox", 0xe168},
    Entry{"tray.full", "all_inbox", 0xe97f},
    Entry{"tray.full.fill", "all_inbox", 0xe97f},
    Entry{"water.waves", "waves", 0xe176},
    Entry{"waveform", "graphic_eq", 0xe1b8},
    Entry{"waveform.path.ecg", "monitor_heart", 0xeaa2},
    Entry{"xmark", "close", 0xe5cd},
    Entry{"xmark.bin", "delete_forever", 0xe92b},
    Entry{"xmark.circle.fill", "cancel", 0xe5c9},
    Entry{"xmark.octagon.fill", "dangerous", 0xe99a},
};

} // namespace

namespace SymbolNameTable {

// Finds a name in about eight comparisons. For play.fill the search lands on that row and gives
// play_arrow with 0xe037. The match is exact and case-sensitive, with no fallback to a longer or
// shorter name: circle lands on circle.circle and yields nullopt. SymbolImage takes that empty
// result as an unknown symbol and draws its outline square.
std::optional<Glyph> glyph(std::string_view systemName) {
    // lower_bound gives the first row whose name is not less than the one asked for: the match
    // itself, or the place where it would stand. It passes the row first and the key second, hence
    // the comparator's two different parameter types.
    const auto found =
        std::lower_bound(kEntries.begin(), kEntries.end(), systemName,
                         [](const Entry& entry, std::string_view name) { return entry.systemName < name; });
    // The end test must come first: a name after xmark.octagon.fill, such as zoom, leaves found
    // past the last row, where it may not be read. An empty name stops at app.badge and fails the
    // comparison instead.
    if (found == kEntries.end() || found->systemName != systemName) {
        return std::nullopt;
    }
    return Glyph{found->iconName, found->codepoint};
}

// Builds a new vector on each call, so the caller may reorder or keep it without touching the
// table. Names that share a glyph are listed separately, such as cup.and.saucer and
// cup.and.saucer.fill, since the list follows names and not glyphs.
std::vector<std::string_view> systemNames() {
    std::vector<std::string_view> names;
    names.reserve(kEntries.size());
    for (const auto& entry : kEntries) {
        names.push_back(entry.systemName);
    }
    return names;
}

} // namespace SymbolNameTable
