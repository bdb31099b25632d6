/*
 * Checks the text keys behind the intro sheets and that the English and Spanish tables have texts
 * for them. Steps count from zero in the code and from one in the keys, and HubIntroText turns one
 * into the other. The first test pins down the keys and the stray steps, the second walks through
 * the modules, steps and languages.
 */
#include "Core/Localization/Loc.h"
#include "Features/MainWindow/HubIntroText.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

#include <string>

using M = TavrinModuleID;

TEST(HubIntroText, EachStepReadsItsOwnNumberedKeysAndStrayStepsReadTheLast) {
    struct Case {
        M module;
        int step;
        const char* title;
        const char* text;
    };
    // Step 0 reads the keys numbered 1 and step 2 those numbered 3. A step outside 0 to 2 falls to
    // 3 on either side, so both 3 for the cleaner and -1 for the tray read the third texts.
    const Case cases[] = {
        {M::zodiz, 0, "hub.intro.zodiz.1.title", "hub.intro.zodiz.1.text"},
        {M::clipboard, 1, "hub.intro.clipboard.2.title", "hub.intro.clipboard.2.text"},
        {M::focus, 2, "hub.intro.focus.3.title", "hub.intro.focus.3.text"},
        {M::cleaner, 3, "hub.intro.cleaner.3.title", "hub.intro.cleaner.3.text"},
        {M::tray, -1, "hub.intro.tray.3.title", "hub.intro.tray.3.text"},
        {M::monitor, 1, "hub.intro.monitor.2.title", "hub.intro.monitor.2.text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HubIntroText::titleKey(c.module, c.step), c.title);
        EXPECT_EQ(HubIntroText::textKey(c.module, c.step), c.text);
    }
    EXPECT_EQ(HubIntroText::permissionKey(M::tray), "hub.intro.tray.permission");
    EXPECT_EQ(HubIntroText::stepNumber(0), 1);
    EXPECT_EQ(HubIntroText::stepNumber(1), 2);
    EXPECT_EQ(HubIntroText::stepNumber(7), 3);
}

TEST(HubIntroText, EveryModuleAndStepHasTextsOfItsOwnInBothLanguages) {
    for (const char* language : {"en", "es"}) {
        tavrin::testing::AppTexts texts(language);
        // A module added to allCases is covered here without a change to the test, and fails until
        // its texts exist in both languages.
        for (const auto module : TavrinModuleIDs::allCases) {
            // The keys name the module by its raw value.
            const std::string word(rawValue(module));
            EXPECT_EQ(HubIntroText::permissionKey(module), "hub.intro." + word + ".permission");
            EXPECT_NE(HubIntroText::permission(module), HubIntroText::permissionKey(module)) << language;
            for (int step = 0; step < HubIntroText::kStepCount; ++step) {
                const auto n = std::to_string(step + 1);
                EXPECT_EQ(HubIntroText::titleKey(module, step), "hub.intro." + word + "." + n + ".title");
                // A text equal to its key means that the table has no entry for it.
                EXPECT_NE(HubIntroText::title(module, step), HubIntroText::titleKey(module, step))
                    << language << " " << word << " " << step;
                EXPECT_NE(HubIntroText::text(module, step), HubIntroText::textKey(module, step))
                    << language << " " << word << " " << step;
            }
        }
        for (const char* key : {"hub.intro.label", "hub.intro.sample", "hub.intro.sampleHint",
                                "hub.intro.stepOf", "hub.intro.stepLabel", "hub.intro.skip", "hub.intro.back",
                                "hub.intro.next", "hub.intro.start", "hub.intro.focus.allowNotifications"}) {
            EXPECT_NE(loc(key), key) << language;
        }
        // The name given has no digit, so a 2 in the result shows that the step number was really
        // filled in.
        EXPECT_NE(loc("hub.intro.stepOf", std::string("Tray"), 2, 3).find('2'), std::string::npos);
    }
}
