/*
 * Pins down the Cleaner's small value types: the texts and numbers they are stored as, the order
 * of their enumerators, and how an item picks its owners and its displayed name. The stored texts
 * matter most, since data already written is read back by matching them exactly. Items come from
 * one helper that fixes the fields a test does not care about.
 */
#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/Models/CleanerItem.h"
#include "Features/Cleaner/Models/CleanupAudience.h"
#include "Features/Cleaner/Models/CleanupRisk.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Varies only the fields these tests look at. The running flag is derived from the list of running
// apps, so the two cannot disagree.
CleanerItem itemWith(std::string id, std::filesystem::path path,
                     std::optional<std::string> nameKey = std::nullopt,
                     std::vector<std::string> arguments = {}, std::vector<std::string> running = {},
                     std::vector<std::string> owners = {}) {
    return CleanerItem(std::move(id), "Caches", std::move(nameKey), std::move(arguments), std::move(path),
                       1'500'000, CleanerCategory::userCaches, true, 700'000'000.0, CleanupRisk::safe, true,
                       !running.empty(), std::nullopt, std::move(running), std::move(owners));
}

} // namespace

TEST(CleanerCategory, RawValuesAreTheStoredTextsExactly) {
    const auto all = CleanerCategories::allCases();
    ASSERT_EQ(all.size(), 14U);
    EXPECT_EQ(all.front(), CleanerCategory::userCaches);
    EXPECT_EQ(all.back(), CleanerCategory::projectArtifacts);
    for (const auto category : all) {
        // Goes out to text and back for each category, which would fail if two categories shared a
        // text.
        EXPECT_EQ(CleanerCategories::fromRaw(CleanerCategories::rawValue(category)), category);
    }
    EXPECT_EQ(CleanerCategories::fromRaw("Cachés de apps"), CleanerCategory::userCaches);
    // Matching is exact: a small first letter, a trailing space, a missing accent or the
    // enumerator's own name each give no category.
    for (const char* text : {"cachés de apps", "Cachés de apps ", "Caches de apps", "userCaches", ""}) {
        EXPECT_EQ(CleanerCategories::fromRaw(text), std::nullopt) << text;
    }
}

TEST(CleanerCategory, IsCodedAsItsRawValue) {
    const nlohmann::json coded = CleanerCategory::largeFiles;
    // The Spanish text is the stored form and not a label. Rewording it would make values written
    // earlier unreadable; the words shown to people come from the string tables.
    EXPECT_EQ(coded, "Archivos Grandes (>100MB)");
    EXPECT_EQ(nlohmann::json("Archivos Grandes (>100MB)").get<CleanerCategory>(),
              CleanerCategory::largeFiles);
    // Unknown text and a value of the wrong type fail with the same exception, so a caller needs
    // to handle just one.
    EXPECT_THROW(nlohmann::json("Archivos grandes").get<CleanerCategory>(), std::invalid_argument);
    EXPECT_THROW(nlohmann::json(5).get<CleanerCategory>(), std::invalid_argument);
}

TEST(CleanerCategory, TheLastSevenAreForDevelopers) {
    std::size_t developer = 0;
    for (const auto category : CleanerCategories::allCases()) {
        // Relies on the order of the enumerators: everything from xcodeDerivedData on is for
        // developers. A general category added after it would break this check and the count of 7.
        const bool forDevelopers = category >= CleanerCategory::xcodeDerivedData;
        EXPECT_EQ(CleanerCategories::audience(category),
                  forDevelopers ? CleanupAudience::developer : CleanupAudience::general)
            << CleanerCategories::rawValue(category);
        developer += forDevelopers ? 1 : 0;
    }
    EXPECT_EQ(developer, 7U);
    EXPECT_EQ(CleanerCategories::audience(CleanerCategory::systemTrash), CleanupAudience::general);
}

TEST(CleanerCategory, TitlesComeFromTheStringTables) {
    tavrin::testing::EnglishTexts texts;
    for (const auto category : CleanerCategories::allCases()) {
        // A title equal to its key would mean the tables hold no text for it.
        EXPECT_NE(CleanerCategories::localizedTitle(category), CleanerCategories::titleKey(category))
            << CleanerCategories::titleKey(category);
    }
    EXPECT_EQ(CleanerCategories::localizedTitle(CleanerCategory::largeFiles), "Large files");
    EXPECT_EQ(CleanerCategories::iconName(CleanerCategory::systemTrash), "trash.fill");
}

TEST(CleanupGrades, ReadOnlyTheirRawValues) {
    // The grades can be compared by order, from safe up to caution, so they must not be
    // rearranged.
    EXPECT_LT(CleanupRisk::safe, CleanupRisk::review);
    EXPECT_LT(CleanupRisk::review, CleanupRisk::caution);
    EXPECT_EQ(CleanupRisks::fromRaw(2), CleanupRisk::caution);
    // Numbers just outside the range at either end give no grade instead of being clamped to the
    // nearest one.
    EXPECT_EQ(CleanupRisks::fromRaw(3), std::nullopt);
    EXPECT_EQ(CleanupRisks::fromRaw(-1), std::nullopt);
    EXPECT_EQ(CleanupAudiences::fromRaw("developer"), CleanupAudience::developer);
    EXPECT_EQ(CleanupAudiences::fromRaw("General"), std::nullopt);
}

TEST(CleanerItem, RunningAppsAreTheOwnersOnlyWhenNoneAreGiven) {
    EXPECT_EQ(itemWith("A", "/h/.cache/x", std::nullopt, {}, {"org.b"}).ownerAppIDs,
              std::vector<std::string>{"org.b"});
    // Given owners replace the running apps and are not merged with them: running org.b with owner
    // org.a gives org.a alone.
    EXPECT_EQ(itemWith("A", "/h/.cache/x", std::nullopt, {}, {"org.b"}, {"org.a"}).ownerAppIDs,
              std::vector<std::string>{"org.a"});
    EXPECT_TRUE(itemWith("A", "/h/.cache/x").ownerAppIDs.empty());
}

TEST(CleanerItem, ShowsItsKeyFormattedElseItsOwnName) {
    tavrin::testing::EnglishTexts texts;
    EXPECT_EQ(itemWith("A", "/h/.cache/x").name(), "Caches");
    EXPECT_EQ(itemWith("A", "/h/.cache/x", "cleaner.item.trash").name(), "Trash");
    // The arguments fill the key's text in order, first the app and then the folder.
    EXPECT_EQ(itemWith("A", "/h/.var/app/org.gimp.GIMP/cache/fontconfig", "cleaner.item.sandboxedAppCache",
                       {"org.gimp.GIMP", "fontconfig"})
                  .name(),
              "org.gimp.GIMP cache: fontconfig");
    // A name taken from disk is never a format.
    auto odd = itemWith("A", "/h/.cache/x");
    odd.fixedName = "100%d";
    EXPECT_EQ(odd.name(), "100%d");
    // Units are decimal: 1,500,000 bytes are 1.5 MB.
    EXPECT_EQ(itemWith("A", "/h/.cache/x").formattedSize(), "1.5 MB");
    // A negative size is shown as zero and not with a minus sign.
    EXPECT_EQ(CleanerItem::format(-5), "0 KB");
}

TEST(CleanerItem, EqualOnlyWhenEveryFieldIs) {
    const auto item = itemWith("A", "/h/.cache/x");
    EXPECT_EQ(item, itemWith("A", "/h/.cache/x"));
    EXPECT_NE(item, itemWith("B", "/h/.cache/x"));
    auto chosen = item;
    // The copy differs in its selection alone, and that is enough to make the items unequal.
    chosen.isSelected = !item.isSelected;
    EXPECT_NE(item, chosen);
}
