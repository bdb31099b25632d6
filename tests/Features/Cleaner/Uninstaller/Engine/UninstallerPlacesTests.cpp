/*
 * Pins down how the uninstaller's folders are worked out from a home path and an environment
 * lookup, with a map standing in for the process environment.
 */
#include "Features/Cleaner/Uninstaller/Engine/UninstallerPlaces.h"

#include <gtest/gtest.h>

#include <map>

namespace fs = std::filesystem;

namespace {

// The returned lookup owns the map, so it stays valid after this call. A name not in the map gives
// nullopt, which stands for an unset variable.
platform::EnvironmentLookup environmentOf(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

} // namespace

TEST(UninstallerPlacesTests, FollowsTheEnvironmentAndFallsBackBelowHomeForWhatIsUnsetOrRelative) {
    const auto places = UninstallerPlaces::from(
        "/home/ana", environmentOf({{"XDG_CONFIG_HOME", "/srv/config/"},
                                    {"XDG_CACHE_HOME", "relative/cache"},
                                    {"XDG_DATA_DIRS", "/opt/share:relative:/usr/share"}}));
    // The trailing slash counts: std::filesystem compares by component, so "/srv/config" would not
    // equal this.
    EXPECT_EQ(places.configHome, fs::path("/srv/config/"));
    EXPECT_EQ(places.cacheHome, fs::path("/home/ana/.cache"));
    EXPECT_EQ(places.dataHome, fs::path("/home/ana/.local/share"));
    EXPECT_EQ(places.stateHome, fs::path("/home/ana/.local/state"));
    // The relative entry is dropped from the middle and the absolute ones keep their order.
    EXPECT_EQ(places.dataDirs, (std::vector<fs::path>{"/opt/share", "/usr/share"}));
    EXPECT_EQ(places.sandboxes(), fs::path("/home/ana/.var/app"));

    const auto defaults = UninstallerPlaces::from("/home/ana", environmentOf({}));
    EXPECT_EQ(defaults.dataDirs, (std::vector<fs::path>{"/usr/local/share", "/usr/share"}));
    EXPECT_EQ(
        defaults.applicationFolders(),
        (std::vector<fs::path>{"/home/ana/.local/share/flatpak/app", "/var/lib/flatpak/app",
                               "/home/ana/Applications", "/home/ana/AppImages", "/home/ana/.local/bin"}));
}
