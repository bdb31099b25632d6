/*
 * Turns the kernel's power-supply folders into descriptions of the batteries and UPSes that feed
 * the machine, and recognises the uevents that concern them. readPowerSupplies() takes a snapshot
 * of the attribute texts, and powerSourceDescriptions() works from that snapshot alone, without
 * touching the file system. isPowerSupplyUevent() is independent of both and looks only at the
 * bytes it is given. Values stay text until a description needs a number.
 */
#include "Platform/Linux/SysfsPowerSupply.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <string_view>
#include <system_error>

namespace platform::sysfs {
namespace {

// The attributes read from each supply; the others (serial numbers, cycle
// counts, thresholds) are never needed, and every read of a battery attribute
// may wake the embedded controller.
constexpr std::array<const char*, 12> kAttributes{"type",       "scope",       "status",     "present",
                                                  "online",     "capacity",    "energy_now", "energy_full",
                                                  "charge_now", "charge_full", "model_name", "manufacturer"};
// A longer file is cut at this size, not refused.
constexpr std::size_t kMaxAttributeSize = 4096;

// An empty file gives an empty string, while one that cannot be opened gives none, so only the
// latter ends up as a missing key.
std::optional<std::string> readAttribute(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text(kMaxAttributeSize, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reading a file shorter than the buffer sets the eof and fail bits as a matter of course, so
    // only bad() counts as an error; gcount() then tells how much arrived.
    if (in.bad()) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == ' ' || text.back() == '\r' || text.back() == '\0')) {
        text.pop_back();
    }
    return text;
}

// None unless the whole text is a number: "87" gives 87, "87%" gives none. Negative values pass.
std::optional<std::int64_t> integer(const PowerSupply& supply, const char* key) {
    const auto it = supply.attributes.find(key);
    if (it == supply.attributes.end()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto& text = it->second;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A missing key and an empty value look the same to callers, which is why the tests below compare
// against exact words.
std::string attribute(const PowerSupply& supply, const char* key) {
    const auto it = supply.attributes.find(key);
    return it == supply.attributes.end() ? std::string() : it->second;
}

bool isDeviceScoped(const PowerSupply& supply) {
    return attribute(supply, "scope") == "Device";
}

// Anything that feeds the machine from outside: "Mains", "USB", "USB_C",
// "USB_PD", "Wireless"…
bool isExternalSupply(const PowerSupply& supply) {
    const auto type = attribute(supply, "type");
    return !type.empty() && type != "Battery" && type != "UPS" && !isDeviceScoped(supply);
}

// Prefers the kernel's percentage, then an energy pair, then a charge pair. A pair counts only
// when both halves are there, so the two numbers always share a unit and their ratio holds:
// 30000000 of 50000000 is 60 %. With none of the three, both capacity keys stay absent.
void addCapacity(PowerSourceDescription& description, const PowerSupply& supply) {
    if (const auto percent = integer(supply, "capacity")) {
        description["Current Capacity"] = *percent;
        description["Max Capacity"] = std::int64_t{100};
    } else if (const auto now = integer(supply, "energy_now"), full = integer(supply, "energy_full");
               now && full) {
        description["Current Capacity"] = *now;
        description["Max Capacity"] = *full;
    } else if (const auto cnow = integer(supply, "charge_now"), cfull = integer(supply, "charge_full");
               cnow && cfull) {
        description["Current Capacity"] = *cnow;
        description["Max Capacity"] = *cfull;
    }
}

} // namespace

std::optional<std::vector<PowerSupply>> readPowerSupplies(const std::filesystem::path& root) {
    std::error_code ec;
    // Failure to open the root gives none; a root that opens but holds no supplies gives an empty
    // list.
    std::filesystem::directory_iterator it(root, ec);
    if (ec) {
        return std::nullopt;
    }
    std::vector<PowerSupply> supplies;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        // The class folder holds links to the devices' folders.
        if (!it->is_directory(ec)) {
            continue;
        }
        PowerSupply supply{it->path().filename().string(), {}};
        for (const char* name : kAttributes) {
            if (auto value = readAttribute(it->path() / name)) {
                supply.attributes.emplace(name, std::move(*value));
            }
        }
        supplies.push_back(std::move(supply));
    }
    // Directory order is unspecified, so sorting keeps the result stable between calls.
    std::sort(supplies.begin(), supplies.end(),
              [](const PowerSupply& a, const PowerSupply& b) { return a.name < b.name; });
    return supplies;
}

// Needs two passes: a battery's state depends on every external supply, and one may sort after it,
// as "usb" does after "BAT0".
std::vector<PowerSourceDescription> powerSourceDescriptions(const std::vector<PowerSupply>& supplies) {
    bool anyExternal = false;
    bool anyOnline = false;
    for (const auto& supply : supplies) {
        if (isExternalSupply(supply)) {
            anyExternal = true;
            // One online supply is enough, however many others are offline.
            anyOnline = anyOnline || attribute(supply, "online") == "1";
        }
    }
    std::vector<PowerSourceDescription> descriptions;
    for (const auto& supply : supplies) {
        const auto type = attribute(supply, "type");
        const bool battery = type == "Battery";
        // Only an explicit "0" marks an empty bay; a supply without the "present" file is kept.
        if ((!battery && type != "UPS") || isDeviceScoped(supply) || attribute(supply, "present") == "0") {
            continue;
        }
        const auto status = attribute(supply, "status");
        // A machine without a mains supply in sysfs (some firmware has none)
        // is on battery exactly while its battery discharges; a UPS runs on
        // its battery while it discharges, whatever else is plugged in.
        const bool onBattery = (battery && anyExternal) ? !anyOnline : status == "Discharging";
        PowerSourceDescription description;
        description["Type"] = std::string(battery ? "InternalBattery" : "UPS");
        description["Name"] = supply.name;
        if (battery) {
            description["Transport Type"] = std::string("Internal");
        }
        description["Is Present"] = true;
        // "Full" and "Not charging" both count as not charging.
        description["Is Charging"] = status == "Charging";
        description["Power Source State"] = std::string(onBattery ? "Battery Power" : "AC Power");
        addCapacity(description, supply);
        descriptions.push_back(std::move(description));
    }
    return descriptions;
}

// Walks the NUL-separated fields and looks for one exact match, so a longer subsystem name does
// not pass. An empty datagram gives false.
bool isPowerSupplyUevent(std::span<const char> datagram) {
    const std::string_view all(datagram.data(), datagram.size());
    std::size_t start = 0;
    bool first = true;
    while (start < all.size()) {
        auto end = all.find('\0', start);
        if (end == std::string_view::npos) {
            // The last field may lack its NUL; it then ends with the datagram, and the step past
            // it ends the loop.
            end = all.size();
        }
        const auto field = all.substr(start, end - start);
        if (first) {
            // Kernel messages open with "action@devpath"; udev's own
            // rebroadcasts open with "libudev" and a binary header.
            if (field.find('@') == std::string_view::npos) {
                return false;
            }
            first = false;
        } else if (field == "SUBSYSTEM=power_supply") {
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace platform::sysfs
