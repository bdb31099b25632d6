/*
 * Finds the simulator devices that the developer tools report as unavailable, through a chain of
 * steps of which any can end in an empty list. listWithSimctl looks at the disk, runs one tool to
 * learn the selected developer folder and a second to get the device list, then hands that text to
 * parse. parse needs neither tools nor disk, only the JSON. An empty list therefore means either
 * that no device is unavailable or that a step failed, and a caller cannot tell which.
 */
#include "Features/Cleaner/Engine/UnavailableSimulator.h"

#include "Features/Cleaner/Engine/TimedProcess.h"
#include "Platform/Utf8.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

namespace {

// Applies to each run by itself, so the two runs of one listing can take 30 seconds before any
// grace periods.
constexpr double kToolLimitSeconds = 15.0;
constexpr const char* kSelectTool = "/usr/bin/xcode-select";
constexpr const char* kRunTool = "/usr/bin/xcrun";

// Plain range tests do not depend on the locale, and a negative char just fails them, whereas
// std::isxdigit must not be given one.
bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// 8-4-4-4-12 hexadecimal digits, either case.
bool readsAsUUID(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The dashes follow from the group lengths: 8 digits end at index 7, then 9 + 4 = 13, 14 +
        // 4 = 18 and 19 + 4 = 23; the last 12 digits fill 24 to 35.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !isHex(text[i])) {
            return false;
        }
    }
    return true;
}

// Keeps what follows the last dot and turns dashes into spaces:
// "com.apple.CoreSimulator.SimRuntime.iOS-17-2" gives "iOS 17 2". An identifier without a dot is
// used whole.
std::string runtimeLabel(const std::string& identifier) {
    const std::size_t dot = identifier.rfind('.');
    std::string label = dot == std::string::npos ? identifier : identifier.substr(dot + 1);
    std::replace(label.begin(), label.end(), '-', ' ');
    return label;
}

// A successful tool's output as text; none on failure or when not UTF-8.
std::optional<std::string> textOf(const std::optional<TimedProcess::Result>& result) {
    if (!result || result->status != 0) {
        return std::nullopt;
    }
    std::string text(result->output.begin(), result->output.end());
    // Empty output passes this test and comes back as an empty text, not as none; both callers
    // then end with an empty list, one for want of ".app/", the other because empty text is not
    // JSON.
    if (!platform::isValidUtf8(text)) {
        return std::nullopt;
    }
    return text;
}

// Needed because the tool ends its line with a newline, which would otherwise become part of the
// path looked up. For "  a b\n" first is 2 and the last kept index is 4, so 4 - 2 + 1 = 3
// characters remain.
std::string trimmed(const std::string& text) {
    constexpr const char* kSpace = " \t\n\r\v\f";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The overload with an error code does not throw for a path that cannot be examined; it answers
// false, so such a path counts as absent.
bool somethingAt(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

} // namespace

std::vector<UnavailableSimulator> UnavailableSimulator::listWithSimctl(platform::ToolLauncher& launcher,
                                                                       const std::filesystem::path& home) {
    // This look at the disk comes first so that no process is started where there are no simulator
    // devices.
    if (!somethingAt(home / "Library/Developer/CoreSimulator/Devices")) {
        return {};
    }
    const auto selected = textOf(TimedProcess::run(launcher, kSelectTool, {"-p"}, kToolLimitSeconds, true));
    if (!selected) {
        return {};
    }
    // Only the full developer tools, inside an application folder, carry the
    // simulators; the bare command-line tools do not.
    const std::string developerFolder = trimmed(*selected);
    // "/Applications/Xcode.app/Contents/Developer" passes, "/Library/Developer/CommandLineTools"
    // does not. The folder must also exist, since the selection can outlast the application it
    // points to.
    if (developerFolder.find(".app/") == std::string::npos || !somethingAt(developerFolder)) {
        return {};
    }
    const auto listed = textOf(TimedProcess::run(
        launcher, kRunTool, {"simctl", "list", "devices", "unavailable", "--json"}, kToolLimitSeconds, true));
    return listed ? parse(*listed) : std::vector<UnavailableSimulator>{};
}

std::vector<UnavailableSimulator> UnavailableSimulator::parse(std::string_view json) {
    // Without exceptions: a number out of range is one more malformed text.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return {};
    }
    const auto devices = root.find("devices");
    if (devices == root.end() || !devices->is_object()) {
        return {};
    }
    // The whole shape is checked before any device is taken: one runtime that is not an array, or
    // one entry that is not an object, empties the answer. The loop below relies on this when it
    // looks up keys without testing types. An empty array passes.
    for (const auto& runtime : devices->items()) {
        if (!runtime.value().is_array() ||
            !std::all_of(runtime.value().begin(), runtime.value().end(),
                         [](const nlohmann::json& device) { return device.is_object(); })) {
            return {};
        }
    }
    std::vector<UnavailableSimulator> found;
    for (const auto& runtime : devices->items()) {
        const std::string label = runtimeLabel(runtime.key());
        for (const nlohmann::json& device : runtime.value()) {
            const auto available = device.find("isAvailable");
            const auto udid = device.find("udid");
            const auto name = device.find("name");
            // Each iterator is compared with end() before it is dereferenced, so the order of the
            // tests matters. Only an explicit false counts as unavailable; a device with a missing
            // or mistyped field is skipped alone, without spoiling the others.
            if (available == device.end() || !available->is_boolean() || available->get<bool>() ||
                udid == device.end() || !udid->is_string() ||
                !readsAsUUID(udid->get_ref<const std::string&>()) || name == device.end() ||
                !name->is_string()) {
                continue;
            }
            found.push_back({udid->get<std::string>(), name->get<std::string>(), label});
        }
    }
    // Devices of the same name keep the order in which the runtimes and their arrays were read.
    // Names compare byte by byte, so capitals come before small letters.
    std::stable_sort(
        found.begin(), found.end(),
        [](const UnavailableSimulator& a, const UnavailableSimulator& b) { return a.name < b.name; });
    return found;
}
