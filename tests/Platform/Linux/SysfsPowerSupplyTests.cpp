/*
 * Follows battery data from sysfs to the BatteryInfo the program shows. Recorded folders go
 * through readPowerSupplies(), powerSourceDescriptions() and BatteryInfo::internalBattery() in
 * turn; cases without a recording start at the second step with supplies built in memory. The last
 * test is separate: it checks which kernel datagrams count as a power supply change.
 */
#include "Platform/Linux/SysfsPowerSupply.h"

#include "Shared/Models/BatteryInfo.h"

#include <gtest/gtest.h>

namespace sysfs = platform::sysfs;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(TAVRIN_LINUX_FIXTURES) / "power_supply";

} // namespace

// Readable failures: the five fields instead of bytes.
void PrintTo(const BatteryInfo& info, std::ostream* os) {
    *os << info.percentage << "% charging=" << info.isCharging << " plugged=" << info.isPluggedIn << " \""
        << info.powerSource << "\" battery=" << info.hasBattery;
}

namespace {

// The last step of the chain, shared by the recorded and the in-memory cases so that both compare
// the same end result.
BatteryInfo snapshotOf(const std::vector<platform::PowerSourceDescription>& descriptions) {
    return BatteryInfo::internalBattery(descriptions);
}

TEST(SysfsPowerSupply, RecordedMachinesGiveTheirSnapshot) {
    struct Row {
        const char* machine;
        BatteryInfo expected;
        // Counted apart from the snapshot because unknown() alone cannot tell a UPS (one source,
        // no internal battery) from a keyboard's battery (no source).
        std::size_t sources;
    };
    for (const Row& row : {
             // the paired mouse's battery is not the machine's
             Row{"laptop_on_battery", BatteryInfo(73, false, false, "Battery Power", true), 1},
             Row{"laptop_charging", BatteryInfo(41, true, true, "AC Power", true), 1},
             Row{"laptop_full_on_ac", BatteryInfo(100, false, true, "AC Power", true), 1},
             // a UPS is a source, but not an internal battery
             Row{"desktop_ups", BatteryInfo::unknown(), 1},
             Row{"desktop_keyboard_only", BatteryInfo::unknown(), 0},
         }) {
        const auto supplies = sysfs::readPowerSupplies(kFixtures / row.machine);
        // An assertion rather than an expectation, since the next line dereferences the result.
        ASSERT_TRUE(supplies) << row.machine;
        const auto descriptions = sysfs::powerSourceDescriptions(*supplies);
        EXPECT_EQ(descriptions.size(), row.sources) << row.machine;
        EXPECT_EQ(snapshotOf(descriptions), row.expected) << row.machine;
    }
}

TEST(SysfsPowerSupply, AMissingClassFolderIsNoInformation) {
    // An absent folder gives an empty result, unlike desktop_keyboard_only above, which is read
    // successfully and merely yields no sources.
    EXPECT_FALSE(sysfs::readPowerSupplies(kFixtures / "no_such_machine"));
}

TEST(SysfsPowerSupply, BatteryStateWithoutAMainsSupplyAndWithoutAPercentage) {
    using Attributes = std::map<std::string, std::string>;
    auto battery = [](Attributes more) {
        Attributes a{{"type", "Battery"}, {"present", "1"}};
        for (auto& [key, value] : more) {
            // Overwrites a default of the same name, which is how the empty bay turns "present"
            // from 1 to 0.
            a[key] = value;
        }
        return sysfs::PowerSupply{"BAT0", a};
    };
    struct Row {
        const char* what;
        std::vector<sysfs::PowerSupply> supplies;
        BatteryInfo expected;
    };
    // With no mains node the battery's status decides: "Not charging" still means plugged in, at
    // 80% and not charging. Without a capacity the percentage comes from energy and is cut, not
    // rounded: 4999 / 5000 is 99.98%, reported as 99. An online USB supply is enough for AC power
    // even when the mains node says 0.
    for (const Row& row : {
             Row{"no mains node, discharging",
                 {battery({{"status", "Discharging"}, {"capacity", "55"}})},
                 BatteryInfo(55, false, false, "Battery Power", true)},
             Row{"no mains node, held by a charge threshold",
                 {battery({{"status", "Not charging"}, {"capacity", "80"}})},
                 BatteryInfo(80, false, true, "AC Power", true)},
             Row{"percentage from energy",
                 {battery({{"status", "Charging"}, {"energy_now", "4999"}, {"energy_full", "5000"}})},
                 BatteryInfo(99, true, true, "AC Power", true)},
             Row{"USB-C charger online beside an offline mains node",
                 {{"AC", {{"type", "Mains"}, {"online", "0"}}},
                  battery({{"status", "Unknown"}, {"capacity", "62"}}),
                  {"ucsi-source-psy-USBC000:002", {{"type", "USB"}, {"online", "1"}}}},
                 BatteryInfo(62, false, true, "AC Power", true)},
             Row{"empty battery bay", {battery({{"present", "0"}})}, BatteryInfo::unknown()},
         }) {
        EXPECT_EQ(snapshotOf(sysfs::powerSourceDescriptions(row.supplies)), row.expected) << row.what;
    }
}

// Datagrams as a NETLINK_KOBJECT_UEVENT socket receives them: NUL-separated fields.
constexpr char kBatteryChange[] =
    "change@/devices/LNXSYSTM:00/LNXSYBUS:00/PNP0A08:00/device:1d/PNP0C09:00/PNP0C0A:00/power_supply/BAT0\0"
    "ACTION=change\0DEVPATH=/devices/LNXSYSTM:00/LNXSYBUS:00/PNP0A08:00/device:1d/PNP0C09:00/PNP0C0A:00/"
    "power_supply/BAT0\0SUBSYSTEM=power_supply\0POWER_SUPPLY_NAME=BAT0\0POWER_SUPPLY_TYPE=Battery\0"
    "POWER_SUPPLY_STATUS=Discharging\0POWER_SUPPLY_CAPACITY=73\0SEQNUM=5321\0";
// A well-formed kernel event whose subsystem is not power_supply, so it tests the subsystem check
// on its own.
constexpr char kUsbAdd[] = "add@/devices/pci0000:00/0000:00:14.0/usb1/1-2\0ACTION=add\0DEVPATH=/devices/"
                           "pci0000:00/0000:00:14.0/usb1/1-2\0"
                           "SUBSYSTEM=usb\0DEVTYPE=usb_device\0PRODUCT=46d/c52b/1211\0SEQNUM=5322\0";
// udev's rebroadcast of the same event: a binary header, no "action@path".
constexpr char kUdevRebroadcast[] = "libudev\0\xfe\xed\xca\xfe\0SUBSYSTEM=power_supply\0";

// Takes the array by reference to keep its length, because the NULs between fields would end an
// ordinary C string at the first one. N - 1 drops just the terminator the compiler adds: "a\0b\0"
// has N = 5 and gives 4 bytes, its own last NUL included.
template <std::size_t N> std::span<const char> bytes(const char (&text)[N]) {
    return {text, N - 1};
}

TEST(SysfsPowerSupply, OnlyKernelPowerSupplyUeventsCount) {
    EXPECT_TRUE(sysfs::isPowerSupplyUevent(bytes(kBatteryChange)));
    EXPECT_FALSE(sysfs::isPowerSupplyUevent(bytes(kUsbAdd)));
    // This one does name the power_supply subsystem, so matching that field alone would wrongly
    // accept it; the leading "action@path" has to count too.
    EXPECT_FALSE(sysfs::isPowerSupplyUevent(bytes(kUdevRebroadcast)));
    // An empty datagram is turned down like any other that does not match.
    EXPECT_FALSE(sysfs::isPowerSupplyUevent({}));
}

} // namespace
