#include "Core/Architecture/TavrinBranding.h"

#include "Core/Architecture/TavrinInfoDictionary.h"
#include "Core/Architecture/TavrinResources.h"
#include "Core/Localization/LocalizationManager.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Support/FoundationFixtures.h"
#include "Support/InMemorySettings.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read as soon as this returns.
void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

TavrinBranding brandingFrom(const std::string& json) {
    return TavrinBranding(TavrinInfoDictionary::parse(json));
}

TEST(TavrinBranding, VersionAndBuildComeFromTheInformationEntries) {
    tavrin::testing::TempDir dir;
    writeFile(
        dir / "B.bundle/Info.json",
        R"({"CFBundleShortVersionString": "1.4.2", "CFBundleVersion": "87", "CFBundleName": "Tavrin"})");
    const auto bundle = platform::Bundle::open(dir / "B.bundle");
    ASSERT_NE(bundle, nullptr);
    const TavrinBranding branding(TavrinInfoDictionary::ofBundle(*bundle));
    EXPECT_EQ(branding.appName(), "Tavrin");
    EXPECT_EQ(branding.appVersion(), "1.4.2");
    EXPECT_EQ(branding.appBuild(), "87");
    // The JSON above names no author and no year, so these two do not depend on the entries.
    EXPECT_EQ(branding.authorName(), "The Tavrin developers");
    EXPECT_EQ(branding.copyrightYear(), "2026");
}

// Version and build fall back separately: with only the build "12" given, the version reads dev
// and the build 12. An entry counts only as a text, so the number 1.0 gives dev as well.
TEST(TavrinBranding, MissingOrUnusableEntriesShowDev) {
    struct Case {
        const char* name;
        std::string json;
        const char* version;
        const char* build;
    };
    const Case cases[] = {
        {"no file content", "", "dev", "dev"},
        {"damaged JSON", R"({"CFBundleShortVersionString": "1.0")", "dev", "dev"},
        {"not an object", R"(["1.0", "2"])", "dev", "dev"},
        {"numbers, not texts", R"({"CFBundleShortVersionString": 1.0, "CFBundleVersion": 2})", "dev", "dev"},
        {"null and list", R"({"CFBundleShortVersionString": null, "CFBundleVersion": ["3"]})", "dev", "dev"},
        {"only the build", R"({"CFBundleVersion": "12"})", "dev", "12"},
        {"keys are case-sensitive", R"({"cfbundleversion": "12", "CFBundleShortVersionString": "2.0"})",
         "2.0", "dev"},
    };
    for (const Case& c : cases) {
        const TavrinBranding branding = brandingFrom(c.json);
        EXPECT_EQ(branding.appVersion(), c.version) << c.name;
        EXPECT_EQ(branding.appBuild(), c.build) << c.name;
    }
}

TEST(TavrinBranding, MissingAndOversizedFilesReadAsNoEntries) {
    tavrin::testing::TempDir dir;
    fs::create_directories(dir / "Empty.bundle");
    EXPECT_TRUE(TavrinInfoDictionary::ofBundle(*platform::Bundle::open(dir / "Empty.bundle")).empty());

    // The text is well-formed JSON and its padding alone is kSizeLimit long, so the whole file is
    // over the limit. The empty result thus comes from the size, not from damage.
    std::string huge = R"({"CFBundleVersion": "9", "padding": ")";
    huge.append(TavrinInfoDictionary::kSizeLimit, 'x');
    huge += "\"}";
    writeFile(dir / "Huge.bundle/Info.json", huge);
    EXPECT_TRUE(TavrinInfoDictionary::ofBundle(*platform::Bundle::open(dir / "Huge.bundle")).empty());
}

TEST(TavrinBranding, TheBuiltBundleCarriesThisBuildsVersion) {
    const auto bundle = TavrinResources::tavrinResources();
    ASSERT_NE(bundle, nullptr);
    const TavrinBranding branding(TavrinInfoDictionary::ofBundle(*bundle));
    EXPECT_EQ(branding.appVersion(), TAVRIN_EXPECTED_VERSION);
    EXPECT_EQ(branding.appBuild(), TAVRIN_EXPECTED_BUILD);
    // A build names an https report server or none at all; never an empty
    // or plain-http entry.
    if (const auto reportURL = TavrinInfoDictionary::ofBundle(*bundle).string("TavrinReportURL")) {
        EXPECT_TRUE(reportURL->starts_with("https://") && reportURL->size() > 8) << *reportURL;
    }
}

// The localized texts, read through a published table of our own so the
// argument order shows whatever the shipped texts say.
class TavrinBrandingTextsTest : public ::testing::Test {
protected:
    TavrinBrandingTextsTest() {
        // The two tables use the arguments in opposite orders, so the position of each argument
        // shows whichever way a language arranges them.
        writeFile(dir_ / "R.bundle/es.lproj/Localizable.strings", R"(
            "settings.about.copyright" = "© %1$@ %2$@";
            "branding.tagline" = "lema";
        )");
        writeFile(dir_ / "R.bundle/en.lproj/Localizable.strings", R"(
            "settings.about.copyright" = "%2$@, since %1$@";
            "branding.tagline" = "motto";
        )");
    }

    // Stores the language before building the manager. The system locale is Spanish on each call,
    // so English texts can only come from the stored setting.
    std::unique_ptr<LocalizationManager> publish(const std::string& language) {
        auto s = settings_.settings();
        s.appLanguage = language;
        settings_.updateSettings(s);
        return std::make_unique<LocalizationManager>(
            settings_,
            std::make_shared<platform::testing::FakeSystemLocale>(std::vector<std::string>{"es-ES"},
                                                                  platform::Locale("es_ES")),
            platform::Bundle::open(dir_ / "R.bundle"), nullptr, true);
    }

    tavrin::testing::TempDir dir_;
    tavrin::testing::InMemorySettings settings_;
};

TEST_F(TavrinBrandingTextsTest, CopyrightPassesTheYearFirstAndTheAuthorSecond) {
    // Built before either manager and kept through both blocks, so its texts have to follow the
    // current language instead of being fixed at construction. Each block destroys its manager
    // before the next one is made.
    const TavrinBranding branding = brandingFrom("{}");
    {
        const auto manager = publish("es");
        EXPECT_EQ(branding.copyrightNotice(), "© 2026 The Tavrin developers");
        EXPECT_EQ(branding.tagline(), "lema");
        EXPECT_EQ(branding.localizedTagline(), "lema");
    }
    {
        const auto manager = publish("en");
        EXPECT_EQ(branding.copyrightNotice(), "The Tavrin developers, since 2026");
        EXPECT_EQ(branding.tagline(), "motto");
    }
}

} // namespace
