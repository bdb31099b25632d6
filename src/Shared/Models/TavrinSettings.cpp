/*
 * Reads, upgrades and writes the settings record as JSON. Text passes through `decode` to
 * `fromJSON`, which overlays the stored keys on a default record and stops at the first wrong
 * type; `encode` goes the other way through `toJSON`. Reading does not migrate: it leaves the
 * stored style version in place, or 0 when there is none, and `migrateVisualStyleIfNeeded` acts on
 * that number when called afterwards.
 */
#include "Shared/Models/TavrinSettings.h"

#include "Shared/Models/RetunedAccents.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

using nlohmann::json;
using platform::Error;
using platform::Expected;

namespace {

// Changes ASCII letters only and ignores the locale, which is enough for hexadecimal colours:
// "#ff6b00" becomes "#FF6B00", the form in which the accent table writes its keys.
std::string upperCased(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// Reads the keys of one stored record. The first wrong-typed value is kept
// and ends the decode; a missing key or null leaves the field as it was.
class FieldReader final {
public:
    // Keeps a reference, so the JSON object must outlive the reader.
    explicit FieldReader(const json& object) : object_(object) {}

    bool failed() const { return error_.has_value(); }
    // Call only after `failed()` has returned true; without an error there is nothing to
    // dereference.
    const std::string& error() const { return *error_; }

    void read(const char* key, double& field) {
        if (const json* v = present(key)) {
            if (!v->is_number()) {
                return fail(key, "is not a number");
            }
            const double d = v->get<double>();
            // JSON has no non-finite numbers; an overflowing literal must not
            // sneak one in and make every later save fail.
            if (!std::isfinite(d)) {
                return fail(key, "is out of range");
            }
            field = d;
        }
    }

    void read(const char* key, bool& field) {
        if (const json* v = present(key)) {
            if (!v->is_boolean()) {
                return fail(key, "is not true or false");
            }
            field = v->get<bool>();
        }
    }

    // Leaves the optional untouched for a missing key or null, so a choice never made stays
    // distinct from a stored false.
    void read(const char* key, std::optional<bool>& field) {
        if (const json* v = present(key)) {
            if (!v->is_boolean()) {
                return fail(key, "is not true or false");
            }
            field = v->get<bool>();
        }
    }

    void read(const char* key, std::string& field) {
        if (const json* v = present(key)) {
            if (!v->is_string()) {
                return fail(key, "is not a text");
            }
            field = v->get<std::string>();
        }
    }

    void read(const char* key, std::vector<std::string>& field) {
        if (const json* v = present(key)) {
            if (!v->is_array()) {
                return fail(key, "is not a list");
            }
            // Collected aside and moved in at the end, so a bad item halfway through leaves the
            // field as it was instead of half filled.
            std::vector<std::string> items;
            for (const auto& item : *v) {
                if (!item.is_string()) {
                    return fail(key, "holds a value that is not a text");
                }
                items.push_back(item.get<std::string>());
            }
            field = std::move(items);
        }
    }

    void read(const char* key, std::int64_t& field) {
        if (const json* v = present(key)) {
            if (auto n = integer(*v, std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::int64_t>::max())) {
                field = static_cast<std::int64_t>(*n);
            } else {
                fail(key, "is not a whole number in range");
            }
        }
    }

    void read(const char* key, std::uint32_t& field) {
        if (const json* v = present(key)) {
            // 0 and 4294967295 are accepted; -1 and 4294967296 fail. The range test comes before
            // the cast, which would otherwise wrap.
            if (auto n = integer(*v, 0, std::numeric_limits<std::uint32_t>::max())) {
                field = static_cast<std::uint32_t>(*n);
            } else {
                fail(key, "is not a whole number in range");
            }
        }
    }

private:
    // Nothing once decoding has failed, for a missing key and for null.
    const json* present(const char* key) const {
        // This makes the first error stick: later reads find nothing, change nothing and cannot
        // overwrite the message. Callers can therefore run a long list of reads and check once at
        // the end.
        if (failed()) {
            return nullptr;
        }
        const auto it = object_.find(key);
        if (it == object_.end() || it->is_null()) {
            return nullptr;
        }
        return &*it;
    }

    // Gives messages such as "expandedWidth" is not a number, with the key in quotes.
    void fail(const char* key, const char* what) { error_ = std::string("\"") + key + "\" " + what; }

    // A JSON integer, or a float without a fractional part, within [lo, hi].
    // Carried as long double so that both ends of the 64-bit ranges compare
    // exactly.
    static std::optional<long double> integer(const json& v, long double lo, long double hi) {
        long double n = 0;
        // Unsigned is tested first because `is_number_integer` is also true for unsigned values,
        // and reading one above the signed 64-bit maximum as signed would change it.
        if (v.is_number_unsigned()) {
            n = static_cast<long double>(v.get<std::uint64_t>());
        } else if (v.is_number_integer()) {
            n = static_cast<long double>(v.get<std::int64_t>());
        } else if (v.is_number_float()) {
            const double d = v.get<double>();
            // 25.0 passes as 25, while 25.5 is refused rather than rounded.
            if (!std::isfinite(d) || std::trunc(d) != d) {
                return std::nullopt;
            }
            n = static_cast<long double>(d);
        } else {
            return std::nullopt;
        }
        if (n < lo || n > hi) {
            return std::nullopt;
        }
        return n;
    }

    const json& object_;
    std::optional<std::string> error_;
};

} // namespace

// An infinite value gets the default width, not the nearest end of the range, since it says
// nothing about the size wanted.
double TavrinSettings::WidthRange::usable(double value) const {
    return std::isfinite(value) ? clamp(value) : defaultExpandedWidth;
}

const TavrinSettings& TavrinSettings::defaultSettings() {
    static const TavrinSettings defaults{};
    return defaults;
}

// Returns true when the record was changed and false when it is already at the current version or
// a newer one, which is left alone. The steps run in order and build on each other, because each
// may rewrite the accent that the next one examines. All of them test `v`, the version as stored,
// since the field itself is raised only at the end.
bool TavrinSettings::migrateVisualStyleIfNeeded() {
    const std::int64_t v = visualStyleVersion;
    if (v >= currentVisualStyleVersion) {
        return false;
    }
    // Records this old, including those read without a version, lose their stored look entirely.
    // The accent set here does not last: `v` is not 4, so the next step replaces it at once with
    // `defaultAccentHex`.
    if (v <= 2) {
        zodizTheme = "dark";
        artworkTintEnabled = true;
        neonBorderEnabled = false;
        progressStyle = "gradient";
        playerColorMode = "artwork";
        dimDuringFocus = true;
        neonIntensity = 0.45;
        accentColorHex = "#E8833A";
    }
    // A record at version 4 keeps this colour; for other versions that reach this point it gives
    // way to the default. The comparison ignores letter case, so "#e8833a" matches too.
    if (v != 4 && upperCased(accentColorHex) == "#E8833A") {
        accentColorHex = defaultAccentHex;
    }
    const auto& retuned = RetunedAccents::table();
    // A stored "#ff0055" becomes "#FF3B30". One lookup is enough, because no replacement in the
    // table is itself a retired colour. A colour that is not in the table keeps its original
    // spelling.
    if (const auto it = retuned.find(upperCased(accentColorHex)); it != retuned.end()) {
        accentColorHex = it->second;
    }
    visualStyleVersion = currentVisualStyleVersion;
    return true;
}

// Unknown keys are ignored and missing ones keep their defaults, so records written with fewer or
// more fields still load. A present value of the wrong type, however, fails the whole record,
// except inside the module layout.
Expected<TavrinSettings> TavrinSettings::fromJSON(const json& value) {
    if (!value.is_object()) {
        return Error::withMessage("the settings are not a JSON object");
    }
    TavrinSettings s;
    // Absent from older records, which predate the visual-style migration.
    s.visualStyleVersion = 0;

    // Each key here must match the one `toJSON` writes. A new field needs a line in both places,
    // or it will be lost on the next save and load.
    FieldReader r(value);
    r.read("expandedWidth", s.expandedWidth);
    r.read("expandedHeight", s.expandedHeight);
    r.read("marqueeHoldDelay", s.marqueeHoldDelay);
    r.read("enableSystemHUD", s.enableSystemHUD);
    r.read("enableGlobalShortcut", s.enableGlobalShortcut);
    r.read("globalShortcutKeyCode", s.globalShortcutKeyCode);
    r.read("globalShortcutModifiers", s.globalShortcutModifiers);
    r.read("globalShortcutPreset", s.globalShortcutPreset);
    r.read("appLanguage", s.appLanguage);
    r.read("enableMusicModule", s.enableMusicModule);
    r.read("enableFileShelfModule", s.enableFileShelfModule);
    r.read("enableTextModule", s.enableTextModule);
    r.read("enableSystemMonitorModule", s.enableSystemMonitorModule);
    r.read("enableDiskCleanerModule", s.enableDiskCleanerModule);
    r.read("enablePomodoroModule", s.enablePomodoroModule);
    r.read("pomodoroWorkMinutes", s.pomodoroWorkMinutes);
    r.read("pomodoroBreakMinutes", s.pomodoroBreakMinutes);
    r.read("pomodoroLongBreakMinutes", s.pomodoroLongBreakMinutes);
    r.read("pomodoroSessionsPerCycle", s.pomodoroSessionsPerCycle);
    r.read("pomodoroDailyGoal", s.pomodoroDailyGoal);
    r.read("pomodoroAutoStartBreaks", s.pomodoroAutoStartBreaks);
    r.read("pomodoroAutoStartWork", s.pomodoroAutoStartWork);
    r.read("pomodoroStopAfterCycle", s.pomodoroStopAfterCycle);
    r.read("pomodoroPriorityMode", s.pomodoroPriorityMode);
    r.read("autoRemoveOnDragOut", s.autoRemoveOnDragOut);
    r.read("selectedScreenUUID", s.selectedScreenUUID);
    r.read("accentColorHex", s.accentColorHex);
    r.read("zodizTheme", s.zodizTheme);
    r.read("playerColorMode", s.playerColorMode);
    r.read("progressStyle", s.progressStyle);
    r.read("artworkTintEnabled", s.artworkTintEnabled);
    r.read("neonBorderEnabled", s.neonBorderEnabled);
    r.read("neonIntensity", s.neonIntensity);
    r.read("dimDuringFocus", s.dimDuringFocus);
    r.read("zodizTextSize", s.zodizTextSize);
    r.read("artworkParticlesEnabled", s.artworkParticlesEnabled);
    r.read("zodizWingsChoice", s.zodizWingsChoice);
    r.read("lightEffectStyle", s.lightEffectStyle);
    r.read("visualStyleVersion", s.visualStyleVersion);
    r.read("minLargeFileSizeMB", s.minLargeFileSizeMB);
    r.read("excludedSearchPaths", s.excludedSearchPaths);
    r.read("customScanPaths", s.customScanPaths);
    r.read("clipboardExcludedBundleIDs", s.clipboardExcludedBundleIDs);
    r.read("clipboardRetentionDays", s.clipboardRetentionDays);
    r.read("clipboardSaveImages", s.clipboardSaveImages);
    r.read("cleanerDeveloperMode", s.cleanerDeveloperMode);
    r.read("cleanerTrashHintCollapsed", s.cleanerTrashHintCollapsed);
    r.read("cleanerSimpleView", s.cleanerSimpleView);
    r.read("pageOrder", s.pageOrder);
    // Has to come before the adjustments below: after a failure the later fields still hold
    // defaults, and a mixed record must not be returned.
    if (r.failed()) {
        return Error::withMessage(r.error());
    }

    // Done on reading, so a width stored outside the range is brought inside it instead of making
    // the load fail. The height is kept as read.
    s.expandedWidth = expandedWidthRange.usable(s.expandedWidth);
    if (s.clipboardRetentionDays < 0) {
        s.clipboardRetentionDays = 0;
    }

    // A damaged layout costs only the layout: the registry rebuilds one, and
    // the user keeps every other setting.
    if (const auto it = value.find("moduleLayout"); it != value.end() && !it->is_null()) {
        if (auto layout = TavrinModuleLayout::fromJSON(*it)) {
            s.moduleLayout = std::move(*layout);
        }
    }
    return s;
}

// With exceptions off, malformed text yields a discarded value instead of throwing. Valid JSON of
// another shape, such as "[]", passes here and is refused by `fromJSON`.
Expected<TavrinSettings> TavrinSettings::decode(std::string_view jsonText) {
    json parsed = json::parse(jsonText.begin(), jsonText.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        return Error::withMessage("the settings are not valid JSON");
    }
    return fromJSON(parsed);
}

Expected<json> TavrinSettings::toJSON() const {
    // The JSON library writes a non-finite number as null, which reading treats as missing, so the
    // setting would silently fall back to its default. Refusing here reports it instead. A new
    // floating-point field belongs in this list.
    for (const auto& [key, number] :
         {std::pair{"expandedWidth", expandedWidth}, std::pair{"expandedHeight", expandedHeight},
          std::pair{"marqueeHoldDelay", marqueeHoldDelay}, std::pair{"neonIntensity", neonIntensity}}) {
        if (!std::isfinite(number)) {
            return Error::withMessage(std::string("\"") + key + "\" is not a finite number");
        }
    }
    json o = json::object();
    o["expandedWidth"] = expandedWidth;
    o["expandedHeight"] = expandedHeight;
    o["marqueeHoldDelay"] = marqueeHoldDelay;
    o["enableSystemHUD"] = enableSystemHUD;
    o["enableGlobalShortcut"] = enableGlobalShortcut;
    o["globalShortcutKeyCode"] = globalShortcutKeyCode;
    o["globalShortcutModifiers"] = globalShortcutModifiers;
    o["globalShortcutPreset"] = globalShortcutPreset;
    o["appLanguage"] = appLanguage;
    o["enableMusicModule"] = enableMusicModule;
    o["enableFileShelfModule"] = enableFileShelfModule;
    o["enableTextModule"] = enableTextModule;
    o["enableSystemMonitorModule"] = enableSystemMonitorModule;
    o["enableDiskCleanerModule"] = enableDiskCleanerModule;
    o["enablePomodoroModule"] = enablePomodoroModule;
    o["pomodoroWorkMinutes"] = pomodoroWorkMinutes;
    o["pomodoroBreakMinutes"] = pomodoroBreakMinutes;
    o["pomodoroLongBreakMinutes"] = pomodoroLongBreakMinutes;
    o["pomodoroSessionsPerCycle"] = pomodoroSessionsPerCycle;
    o["pomodoroDailyGoal"] = pomodoroDailyGoal;
    o["pomodoroAutoStartBreaks"] = pomodoroAutoStartBreaks;
    o["pomodoroAutoStartWork"] = pomodoroAutoStartWork;
    o["pomodoroStopAfterCycle"] = pomodoroStopAfterCycle;
    o["pomodoroPriorityMode"] = pomodoroPriorityMode;
    o["autoRemoveOnDragOut"] = autoRemoveOnDragOut;
    o["selectedScreenUUID"] = selectedScreenUUID;
    o["accentColorHex"] = accentColorHex;
    o["zodizTheme"] = zodizTheme;
    o["playerColorMode"] = playerColorMode;
    o["progressStyle"] = progressStyle;
    o["artworkTintEnabled"] = artworkTintEnabled;
    o["neonBorderEnabled"] = neonBorderEnabled;
    o["neonIntensity"] = neonIntensity;
    o["dimDuringFocus"] = dimDuringFocus;
    o["zodizTextSize"] = zodizTextSize;
    o["artworkParticlesEnabled"] = artworkParticlesEnabled;
    // Left out when unset, rather than written as null, so the record holds this key only once
    // there is a value.
    if (zodizWingsChoice) {
        o["zodizWingsChoice"] = *zodizWingsChoice;
    }
    o["lightEffectStyle"] = lightEffectStyle;
    o["visualStyleVersion"] = visualStyleVersion;
    o["minLargeFileSizeMB"] = minLargeFileSizeMB;
    o["excludedSearchPaths"] = excludedSearchPaths;
    o["customScanPaths"] = customScanPaths;
    o["clipboardExcludedBundleIDs"] = clipboardExcludedBundleIDs;
    o["clipboardRetentionDays"] = clipboardRetentionDays;
    o["clipboardSaveImages"] = clipboardSaveImages;
    o["cleanerDeveloperMode"] = cleanerDeveloperMode;
    o["cleanerTrashHintCollapsed"] = cleanerTrashHintCollapsed;
    o["cleanerSimpleView"] = cleanerSimpleView;
    o["pageOrder"] = pageOrder;
    if (moduleLayout) {
        o["moduleLayout"] = moduleLayout->toJSON();
    }
    return o;
}

// Fails when `toJSON` does, passing its error on, or when the text cannot be serialized; the
// library's exception is turned into an error and does not reach the caller.
Expected<std::string> TavrinSettings::encode() const {
    auto j = toJSON();
    if (!j) {
        return j.error();
    }
    try {
        // Compact text without line breaks. The library keeps object keys sorted, so their order
        // does not follow the assignments in `toJSON`.
        return j->dump();
    } catch (const json::exception& e) {
        // Text fields set in the program may hold bytes that are not UTF-8.
        return Error::withMessage(e.what());
    }
}
