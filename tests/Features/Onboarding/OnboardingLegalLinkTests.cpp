/*
 * Checks which link strings name a legal document, first with a table of accepted and refused
 * spellings, then with the links in the app's own welcome notice. The second test cuts the link
 * targets out of the localized text and passes them through the same
 * OnboardingLegalLink::document, so a notice whose links the parser would refuse fails here.
 */
#include "Core/Localization/Loc.h"
#include "Features/Onboarding/OnboardingLegalLink.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using D = LegalDocument;

TEST(OnboardingLegalLink, OnlyTheExactSchemeAndHostNameADocument) {
    struct Case {
        const char* link;
        // Empty means the link must name no document.
        std::optional<D> document;
    };
    const Case cases[] = {
        {"tavrin-legal://Terms", D::terms},
        {"tavrin-legal://Privacy", D::privacy},
        {"tavrin-legal://ThirdPartyNotices", D::thirdPartyNotices},
        // Path, query, fragment, user and port play no part.
        {"tavrin-legal://Terms/", D::terms},
        {"tavrin-legal://Terms/section/2", D::terms},
        {"tavrin-legal://Terms?lang=en", D::terms},
        {"tavrin-legal://Terms#top", D::terms},
        {"tavrin-legal://reader@Privacy:80/x", D::privacy},
        // Case-sensitive, as written: a URL object would lower-case these.
        {"TAVRIN-LEGAL://Terms", std::nullopt},
        {"Tavrin-Legal://Terms", std::nullopt},
        {"tavrin-legal://terms", std::nullopt},
        {"tavrin-legal://TERMS", std::nullopt},
        {"tavrin-legal://privacy", std::nullopt},
        {"tavrin-legal://thirdpartynotices", std::nullopt},
        // No host, or not this scheme.
        {"tavrin-legal://", std::nullopt},
        {"tavrin-legal:///Terms", std::nullopt},
        {"tavrin-legal:Terms", std::nullopt},
        {"tavrin-legal://?Terms", std::nullopt},
        {"https://Terms", std::nullopt},
        {"https://example.com/Terms", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"Terms", std::nullopt},
        {"", std::nullopt},
        {"tavrin-legal-x://Terms", std::nullopt},
        {"x-tavrin-legal://Terms", std::nullopt},
        // Not the raw value as written.
        {"tavrin-legal://%54erms", std::nullopt},
        {"tavrin-legal://Terms.txt", std::nullopt},
        {"tavrin-legal://Terms:x", std::nullopt},
        {"tavrin-legal://Ter ms", std::nullopt},
        {" tavrin-legal://Terms", std::nullopt},
        {"tavrin-legal://Terms\n", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OnboardingLegalLink::document(c.link), c.document) << '"' << c.link << '"';
    }
}

// The notice in each language links each document once, in the order
// terms, privacy, notices, in the Markdown link form the view shows.
TEST(OnboardingLegalLink, TheNoticeLinksTheThreeDocumentsInBothLanguages) {
    for (const char* language : {"en", "es"}) {
        SCOPED_TRACE(language);
        // Made anew for each language, before loc() is read below.
        tavrin::testing::AppTexts texts(language);
        const std::string notice = loc("onboarding.welcome.legal");
        std::vector<std::optional<D>> linked;
        // "at" stands on the two characters between a link's words and its target. In "[T](x)" it
        // is 2 and the closing bracket is at 5, so the target starts at 4 and is 5 - 2 - 2 = 1
        // long.
        for (auto at = notice.find("]("); at != std::string::npos; at = notice.find("](", at + 2)) {
            const auto end = notice.find(')', at);
            ASSERT_NE(end, std::string::npos);
            linked.push_back(OnboardingLegalLink::document(notice.substr(at + 2, end - at - 2)));
        }
        // The lists are compared whole, so a missing, extra or swapped link fails, and a target
        // the parser refuses shows up as an empty entry.
        EXPECT_EQ(linked, (std::vector<std::optional<D>>{D::terms, D::privacy, D::thirdPartyNotices}));
    }
}
