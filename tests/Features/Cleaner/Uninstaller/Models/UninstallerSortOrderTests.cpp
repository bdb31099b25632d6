/*
 * Checks the sorting and the search of UninstallerSortOrders::visible against a small fixed list.
 * The rows are turned into their bundle identifiers, so one comparison covers both which
 * applications are shown and in which order. The sort cases run with no search text, the search
 * cases run under the size order.
 */
#include "Features/Cleaner/Uninstaller/Models/UninstallerSortOrder.h"

#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

UninstallableApp row(const char* id, const char* name, std::int64_t appBytes, std::int64_t cacheBytes = 0,
                     std::optional<double> lastUsed = std::nullopt) {
    UninstallableApp result;
    result.app.bundleIdentifier = id;
    result.app.name = name;
    result.app.appBytes = appBytes;
    result.app.lastUsed = lastUsed;
    result.cacheBytes = cacheBytes;
    return result;
}

std::vector<std::string> ids(const std::vector<UninstallableApp>& rows) {
    std::vector<std::string> result;
    for (const auto& r : rows) {
        result.push_back(r.app.bundleIdentifier);
    }
    return result;
}

class UninstallerSortOrderTest : public ::testing::Test {
protected:
    tavrin::testing::EnglishTexts texts;
    // Zed and Beta tie at 10 bytes, and Alpha and Gamma both lack a last use, so the size and
    // lastUsed cases show whether ties keep this order. By size that gives 30, 20, then Zed before
    // Beta.
    const std::vector<UninstallableApp> apps{
        row("org.b.Zed", "zed", 10, 5, 200.0), row("org.a.Alpha", "Älpha", 30, 1),
        row("io.c.Beta", "beta", 10, 9, 100.0), row("org.d.Gamma", "Gamma", 20, 0)};
};

TEST_F(UninstallerSortOrderTest, EachOrderIsStable) {
    using Order = UninstallerSortOrder;
    struct Case {
        Order order;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Order::size, {"org.a.Alpha", "org.d.Gamma", "org.b.Zed", "io.c.Beta"}},
        {Order::cache, {"io.c.Beta", "org.b.Zed", "org.a.Alpha", "org.d.Gamma"}},
        // Never used first, in the given order; then the longest unused.
        {Order::lastUsed, {"org.a.Alpha", "org.d.Gamma", "io.c.Beta", "org.b.Zed"}},
        // Letter case and the umlaut's accent do not push Älpha after the others.
        {Order::name, {"org.a.Alpha", "io.c.Beta", "org.d.Gamma", "org.b.Zed"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(UninstallerSortOrders::visible(c.order, apps, "")), c.expected)
            << static_cast<int>(c.order);
    }
}

TEST_F(UninstallerSortOrderTest, SearchTrimsSpacesButNotLineBreaksAndMatchesNameOrIdentifier) {
    struct Case {
        const char* search;
        std::vector<std::string> expected;
    };
    // Blanks alone trim to nothing and keep the whole list in size order. A tab and a no-break
    // space are trimmed too, while a line break stays in the search text and so matches no row.
    const Case cases[] = {
        {"   ", {"org.a.Alpha", "org.d.Gamma", "org.b.Zed", "io.c.Beta"}},
        {" \tGAM\u00A0", {"org.d.Gamma"}},
        {"ORG.B", {"org.b.Zed"}},
        {"äl", {"org.a.Alpha"}},
        {"\ngamma", {}},
        {"gamma\n", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(UninstallerSortOrders::visible(UninstallerSortOrder::size, apps, c.search)), c.expected)
            << c.search;
    }
}

} // namespace
