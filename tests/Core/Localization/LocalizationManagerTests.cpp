/*
 * Runs the localization manager against a temporary resource bundle, a settings store and a fake
 * system locale. The language comes from the stored setting or, failing that, from the system's
 * preferred languages; a publishing manager then installs its table for the whole process, where
 * loc, localized and localizedWith find it. Most tests therefore store a setting, build a manager
 * with make and keep it alive while they look texts up. The remaining cases cover fallback for
 * missing keys, count variants, formatting errors and lookups from a second thread.
 */
#include "Core/Localization/LocalizationManager.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;
using platform::testing::FakeSystemLocale;

namespace {

// The stream is a temporary that is closed at the end of the statement, so the text is on disk
// before a caller opens the bundle.
void writeTable(const fs::path& folder, const std::string& body) {
    fs::create_directories(folder);
    std::ofstream(folder / "Localizable.strings") << body;
}

// A resource bundle of our own, so that the cases do not depend on the texts
// the application ships.
class LocalizationTest : public ::testing::Test {
protected:
    // The two tables differ on purpose: "onlySpanish" has no English text, for the fallback cases,
    // and "count" has no ".one" variant in either language.
    LocalizationTest() {
        writeTable(dir_ / "Res.bundle/es.lproj", R"(
            "greeting" = "Hola";
            "files" = "%@ archivos";
            "files.one" = "un archivo";
            "onlySpanish" = "Solo en español";
            "percent" = "100%% listo";
            "count" = "%d elementos";
        )");
        writeTable(dir_ / "Res.bundle/en.lproj", R"(
            "greeting" = "Hello";
            "files" = "%@ files";
            "files.one" = "one file";
            "percent" = "100%% done";
            "count" = "%d items";
        )");
        resources_ = platform::Bundle::open(dir_ / "Res.bundle");
    }

    // Reads resources_, so a test that wants another bundle replaces it before calling. Pass false
    // for a second manager beside a publishing one; otherwise it would take over the table that
    // loc reads.
    std::unique_ptr<LocalizationManager> make(bool publishesGlobally = true,
                                              std::shared_ptr<const platform::Bundle> mainBundle = nullptr) {
        return std::make_unique<LocalizationManager>(settings_, system_, resources_, std::move(mainBundle),
                                                     publishesGlobally);
    }

    // Changes one field of a copy and writes the whole copy back, so the other settings keep their
    // values.
    void chooseInSettings(const std::string& language) {
        auto s = settings_.settings();
        s.appLanguage = language;
        settings_.updateSettings(s);
    }

    tavrin::testing::TempDir dir_;
    tavrin::testing::TestEnvironment env_;
    platform::testing::FakeClock clock_;
    // Built from env_ and clock_, which therefore have to stay declared above it.
    SettingsManager settings_{env_.environment(), clock_};
    // A Spanish language with a German region, so that a result such as "en_DE" shows which part
    // came from the setting and which from the system.
    std::shared_ptr<FakeSystemLocale> system_ =
        std::make_shared<FakeSystemLocale>(std::vector<std::string>{"es-ES"}, platform::Locale("de_DE"));
    std::shared_ptr<const platform::Bundle> resources_;
    platform::testing::LogCapture logs_;
};

} // namespace

TEST(LocalizationResolve, SettingValuesAndPreferredLanguages) {
    struct Case {
        const char* value;
        std::vector<std::string> preferred;
        const char* expected;
    };
    // Case is ignored in the preferred languages but not in the setting: "ES-419" gives "es",
    // while the setting "EN" is unknown and falls to the preferred "es-ES". With no supported
    // language in the list, or no list, the answer is "en".
    for (const Case& c : {
             Case{"system", {"es-MX", "en-US"}, "es"},
             Case{"system", {"en-US", "es-MX"}, "en"},
             Case{"system", {"pt-BR"}, "en"},
             Case{"system", {}, "en"},
             Case{"system", {"ES-419"}, "es"},
             Case{"fr", {"es"}, "es"},
             Case{"es", {"en-US"}, "es"},
             Case{"en", {"es-ES"}, "en"},
             Case{"EN", {"es-ES"}, "es"},
         }) {
        EXPECT_EQ(LocalizationManager::resolve(c.value, c.preferred), c.expected) << c.value;
    }
}

TEST(LocalizationLocale, TheLanguageChangesAndTheRegionStays) {
    EXPECT_EQ(LocalizationManager::locale("en", platform::Locale("de_DE")).identifier(), "en_DE");
    // Keywords after the region survive the change of language too.
    EXPECT_EQ(LocalizationManager::locale("es", platform::Locale("en_US@calendar=gregorian")).identifier(),
              "es_US@calendar=gregorian");
}

TEST_F(LocalizationTest, ConstructionAppliesTheStoredSettingAndLogsIt) {
    chooseInSettings("en");
    auto manager = make();
    EXPECT_EQ(manager->currentLanguage().get(), "en");
    EXPECT_EQ(manager->effectiveLanguage().get(), "en");
    EXPECT_EQ(manager->string("greeting"), "Hello");
    EXPECT_EQ(loc("greeting"), "Hello");
    EXPECT_EQ(logs_.count("Idioma: en (efectivo: en)", "Localization"), 1u);
    EXPECT_EQ(LocalizationManager::appLocale().identifier(), "en_DE");
}

TEST_F(LocalizationTest, AnUnknownSettingIsKeptAndResolvedLikeSystem) {
    chooseInSettings("fr");
    auto manager = make();
    // The raw setting stays visible here, while the effective language is resolved from the
    // system's "es-ES".
    EXPECT_EQ(manager->currentLanguage().get(), "fr");
    EXPECT_EQ(manager->effectiveLanguage().get(), "es");
    EXPECT_EQ(loc("greeting"), "Hola");
}

TEST_F(LocalizationTest, ChangingTheSettingAloneSwitchesOnce) {
    chooseInSettings("es");
    auto manager = make();
    logs_.clear();
    std::vector<std::string> events;
    // Subscribing does not replay the present value: the expected events hold no "es" entry. They
    // also fix the order, current before effective.
    auto a = manager->currentLanguage().subscribeChanges(
        [&](const std::string& v) { events.push_back("current " + v); });
    auto b = manager->effectiveLanguage().subscribeChanges(
        [&](const std::string& v) { events.push_back("effective " + v); });

    chooseInSettings("en");
    auto other = settings_.settings();
    other.neonIntensity = 0.7; // an unrelated change must not re-apply
    settings_.updateSettings(other);

    EXPECT_EQ(events, (std::vector<std::string>{"current en", "effective en"}));
    EXPECT_EQ(logs_.count("Idioma: en (efectivo: en)"), 1u);
    EXPECT_EQ(loc("greeting"), "Hello");
}

TEST_F(LocalizationTest, SetLanguageWritesTheSettingOnlyWhenAsked) {
    auto manager = make();
    manager->setLanguage("en", false);
    EXPECT_EQ(manager->effectiveLanguage().get(), "en");
    // The fixture stored no language, so "system" is the default, and the switch to English has
    // left it alone.
    EXPECT_EQ(settings_.settings().appLanguage, "system");

    manager->setLanguage("es", true);
    EXPECT_EQ(settings_.settings().appLanguage, "es");
    EXPECT_EQ(manager->effectiveLanguage().get(), "es");
    EXPECT_EQ(logs_.count("Idioma: es (efectivo: es)"), 1u)
        << "the write-back does not apply the language again";
}

TEST_F(LocalizationTest, MissingKeysFallBackThroughTheChain) {
    chooseInSettings("en");
    auto manager = make();
    // Only in Spanish: the resource bundle's own choice for a Spanish system.
    EXPECT_EQ(loc("onlySpanish"), "Solo en español");
    // Taken into account by the next lookup, without a new manager. English is still the language
    // in use; the preferred list decides which table the resource bundle falls back to.
    system_->setPreferredLanguages({"pt-BR"});
    EXPECT_EQ(loc("onlySpanish"), "Solo en español") << "the development language when no table matches";
    system_->setPreferredLanguages({"en-GB"});
    // For "en-GB" the bundle picks its English table, which lacks the key as well, so the key
    // itself is returned.
    EXPECT_EQ(loc("onlySpanish"), "onlySpanish");
    EXPECT_EQ(loc("nowhere.at.all"), "nowhere.at.all");

    writeTable(dir_ / "Main/en.lproj", R"("fromMain" = "Main text";)");
    // The main bundle is asked after the resource bundle. This manager does not publish, so it is
    // queried directly instead of through loc.
    auto withMain = make(false, platform::Bundle::open(dir_ / "Main"));
    EXPECT_EQ(withMain->string("fromMain"), "Main text");
    EXPECT_EQ(withMain->string("nowhere.at.all"), "nowhere.at.all");
}

TEST_F(LocalizationTest, AMissingLanguageFolderFallsBackToTheBundleAsAWhole) {
    writeTable(dir_ / "OnlyEs.bundle/es.lproj", R"("greeting" = "Hola";)");
    resources_ = platform::Bundle::open(dir_ / "OnlyEs.bundle");
    chooseInSettings("en");
    auto manager = make();
    // The effective language stays "en" even though the text comes from the Spanish table.
    EXPECT_EQ(manager->effectiveLanguage().get(), "en");
    EXPECT_EQ(loc("greeting"), "Hola");
}

TEST_F(LocalizationTest, CountsPickTheOneVariantOnlyForOne) {
    chooseInSettings("en");
    auto manager = make();
    EXPECT_EQ(loc("files", LocCount{1}), "one file");
    // LocCount just selects the variant; the number to show is passed separately, as text for %@
    // and as an integer for %d.
    EXPECT_EQ(loc("files", LocCount{2}, "2"), "2 files");
    EXPECT_EQ(loc("files", LocCount{0}, "0"), "0 files");
    EXPECT_EQ(loc("files", LocCount{-1}, "-1"), "-1 files");
    EXPECT_EQ(loc("count", LocCount{1}, 1), "1 items") << "no .one variant: the plain key";
}

TEST_F(LocalizationTest, FormattingOnlyWhenAskedFor) {
    chooseInSettings("es");
    auto manager = make();
    EXPECT_EQ(loc("percent"), "100%% listo");
    EXPECT_EQ(localized("percent"), "100%% listo");
    // localizedWith formats even without arguments, which turns "%%" into "%"; loc and localized
    // return the stored text untouched in that case.
    EXPECT_EQ(localizedWith("percent"), "100% listo");
    EXPECT_EQ(loc("count", 3), "3 elementos");
    EXPECT_EQ(localizedWith("files", std::string("7")), "7 archivos");
}

TEST_F(LocalizationTest, ATextThatDoesNotMatchItsArgumentsRendersAndLogsOnce) {
    chooseInSettings("en");
    auto manager = make();
    logs_.clear();
    const auto first = loc("count", "many");
    EXPECT_NE(first.find("items"), std::string::npos);
    EXPECT_EQ(loc("count"), "%d items") << "without arguments nothing is formatted";
    (void)loc("count", "again");
    (void)localizedWith("count");
    // Three calls formatted "count" with a wrong or absent argument, yet one error is logged: a
    // key is reported once per table. The plain loc call formats nothing and cannot add to it.
    EXPECT_EQ(logs_.countAtLevel(platform::LogLevel::Error), 1u);
    EXPECT_EQ(logs_.countContaining("count"), 1u);

    // Another table may be wrong in its own way: it is reported afresh.
    manager->setLanguage("es", false);
    EXPECT_NE(loc("count", "many").find("elementos"), std::string::npos);
    EXPECT_EQ(logs_.countAtLevel(platform::LogLevel::Error), 2u);
}

TEST_F(LocalizationTest, OnlyThePublishingInstanceChangesTheProcessWideTable) {
    chooseInSettings("es");
    auto global = make(true);
    auto local = make(false);
    local->setLanguage("en", false);
    EXPECT_EQ(local->string("greeting"), "Hello");
    EXPECT_EQ(loc("greeting"), "Hola");
    EXPECT_EQ(LocalizationManager::appLocale().identifier(), "es_DE");

    global.reset();
    // Back to the state before any manager: the system's locale is no longer
    // known, and lookups use the application's own resource bundle.
    EXPECT_EQ(LocalizationManager::appLocale(), platform::Locale());
    // The test's own key is unknown to the application's bundle, so it comes back as it is.
    EXPECT_EQ(loc("greeting"), "greeting");
}

TEST_F(LocalizationTest, ABackgroundLookupDuringSwitchesSeesOneLanguageOrTheOther) {
    auto manager = make();
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::atomic<int> lookups{0};
    std::thread reader([&] {
        // The minimum of 200 lookups keeps the test meaningful if the switches finish before the
        // reader has properly started.
        while (!done.load() || lookups.load() < 200) {
            const auto text = loc("files", std::string("3"));
            // A bare key, an unformatted text or a mixture of both languages would count as bad.
            // The thread just tallies; the check is made after the join.
            if (text != "3 archivos" && text != "3 files") {
                ++bad;
            }
            ++lookups;
        }
    });
    for (int i = 0; i < 200; ++i) {
        manager->setLanguage(i % 2 == 0 ? "en" : "es", false);
    }
    done = true;
    // The reader uses the locals above and the table the manager publishes, so it has to end
    // before they go out of scope.
    reader.join();
    EXPECT_EQ(bad.load(), 0);
}
