#include "Platform/Files.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Testing/LogCapture.h"
#include "Support/FoundationFixtures.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {

TEST(FileUserDefaults, EveryValueTypeSurvivesARestart) {
    tavrin::testing::TempDir dir;
    const DefaultsDictionary dict{{"n", DefaultsValue(3)}, {"s", DefaultsValue("x")}};
    {
        FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
        auto d = provider.standard();
        d->set("b", true);
        d->set("i", std::int64_t{-42});
        d->set("d", 2.5);
        d->set("s", "hola");
        d->set("data", DefaultsData{{0, 1, 254, 255}});
        d->set("date", DefaultsDate{12345.5});
        d->set("array", DefaultsArray{DefaultsValue("a"), DefaultsValue("b")});
        d->set("dict", dict);
    }
    EXPECT_EQ(files::permissionsOf(dir / "com.tavrin.zodiz.json"), 0600u);
    FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
    auto d = provider.standard();
    EXPECT_TRUE(d->boolForKey("b"));
    EXPECT_EQ(d->integerForKey("i"), -42);
    EXPECT_DOUBLE_EQ(d->doubleForKey("d"), 2.5);
    EXPECT_EQ(d->stringForKey("s"), "hola");
    EXPECT_EQ(d->dataForKey("data"), (std::vector<std::uint8_t>{0, 1, 254, 255}));
    EXPECT_EQ(d->dateForKey("date"), 12345.5);
    EXPECT_EQ(d->stringArrayForKey("array"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d->dictionaryForKey("dict"), dict);
    // Typed reads of another type give nothing rather than a wrong value.
    EXPECT_FALSE(d->stringForKey("b").has_value());
    EXPECT_FALSE(d->dataForKey("s").has_value());
}

TEST(FileUserDefaults, HandlesOfOneSuiteShareValuesAndChanges) {
    FileUserDefaultsProvider provider(std::nullopt, "com.tavrin.zodiz");
    auto a = provider.suite("com.tavrin.zodiz.tests");
    auto b = provider.suite("com.tavrin.zodiz.tests");
    std::vector<std::string> changed;
    auto sub = b->observeChanges([&](const std::string& key) { changed.push_back(key); });
    a->set("k", 1);
    EXPECT_EQ(b->integerForKey("k"), 1);
    a->remove("k");
    a->remove("k");
    EXPECT_FALSE(b->contains("k"));
    EXPECT_EQ(changed, (std::vector<std::string>{"k", "k"}));
    EXPECT_FALSE(provider.standard()->contains("k"));
}

TEST(FileUserDefaults, RemovingAPersistentDomainEmptiesItAndItsFile) {
    tavrin::testing::TempDir dir;
    FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
    provider.suite("other.suite")->set("x", "y");
    ASSERT_TRUE(fs::exists(dir / "other.suite.json"));
    provider.standard()->removePersistentDomain("other.suite");
    EXPECT_FALSE(provider.suite("other.suite")->contains("x"));
    EXPECT_FALSE(fs::exists(dir / "other.suite.json"));
}

TEST(FileUserDefaults, ADamagedFileIsKeptAsideAndTheSuiteStartsEmpty) {
    tavrin::testing::TempDir dir;
    std::ofstream(dir / "com.tavrin.zodiz.json") << "{ not json";
    platform::testing::LogCapture logs;
    FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
    EXPECT_FALSE(provider.standard()->contains("anything"));
    EXPECT_EQ(logs.countContaining("Preferencias dañadas en com.tavrin.zodiz.json"), 1u);
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        aside += e.path().filename().string().starts_with("com.tavrin.zodiz.json.corrupt-") ? 1 : 0;
    }
    EXPECT_EQ(aside, 1);
}

TEST(FileUserDefaults, RefusesSuiteNamesThatCouldEscapeTheFolderAndNonFiniteValues) {
    FileUserDefaultsProvider provider(std::nullopt, "com.tavrin.zodiz");
    for (const char* bad : {"", "../x", "a/b", ".hidden", ".."}) {
        EXPECT_EQ(provider.suite(bad), nullptr) << bad;
    }
    auto d = provider.standard();
    d->set("n", std::nan(""));
    EXPECT_FALSE(d->contains("n"));
}

} // namespace

namespace {

TEST(FileUserDefaults, ASetThatCannotBePersistedSaysSoButKeepsTheValueForThisRun) {
    tavrin::testing::TempDir dir;
    { std::ofstream(dir / "blocked") << "x"; }
    FileUserDefaultsProvider provider(dir / "blocked" / "config", "com.tavrin.zodiz");
    auto d = provider.standard();
    EXPECT_FALSE(d->set("k", 1));
    EXPECT_EQ(d->integerForKey("k"), 1);
}

} // namespace
