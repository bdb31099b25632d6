/*
 * Checks the three-step intro sheet: how steps are clamped, how the dots and the title fade look,
 * when notifications are offered and whether the texts fit. SheetStage builds one sheet inside a
 * host widget on a ManualRunLoop and a FakeClock, so a fade moves on when a test calls advance.
 * The tests drive the sheet with Qt mouse and key events, then read its accessors, its rendered
 * pixels, or two counters: dismissals and NotificationGrants::opened. Theme and timing have to be
 * in place before the sheet is built, which the stage sees to.
 */
#include "Core/Localization/Loc.h"
#include "Core/SystemServices/PermissionManagerProtocol.h"
#include "Features/MainWindow/HubIntroText.h"
#include "Features/MainWindow/Views/HubIntroScene.h"
#include "Features/MainWindow/Views/HubIntroSheet.h"
#include "Features/MainWindow/Views/HubIntroStepDot.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin::testing;
using M = TavrinModuleID;
using Look = HubIntroStepDot::Look;

namespace {

// Starts with accessibility granted and notifications refused. A test grants notifications by
// calling set() on the returned Published reference; the polling methods do nothing here, so the
// sheet can learn of the grant from that value alone.
class NotificationGrants final : public PermissionManagerProtocol {
public:
    platform::Published<bool>& isAccessibilityGranted() override { return accessibility_; }
    platform::Published<bool>& isNotificationsGranted() override { return notifications_; }
    void checkPermissions() override {}
    void openAccessibilityPreferences() override {}
    void openNotificationPreferences() override { ++opened; }
    void openAutomationPreferences() override {}
    void startLivePolling() override {}
    void stopLivePolling() override {}

    int opened = 0;

private:
    platform::Published<bool> accessibility_{true};
    platform::Published<bool> notifications_{false};
};

// One sheet over a window-sized host.
struct SheetStage {
    // Theme and window flag go on the host before the sheet is made, so they are in place while
    // the sheet builds its views as a child of it. The final processEvents delivers the show and
    // layout events, so geometry is settled when a test starts.
    explicit SheetStage(M module, const TavrinTheme& theme = TavrinTheme::dark()) {
        ViewEnvironment::setTheme(&host, theme, TavrinAccentRole::brand);
        ViewEnvironment::setIsWindow(&host, true);
        host.resize(1080, 680);
        // The host owns the sheet as its Qt parent and deletes it, so the raw pointer lives as
        // long as the host. The callback captures this, so a stage has to stay where it was built.
        sheet = new HubIntroSheet(
            module, 0, [this] { ++dismissals; }, &grants, &host);
        sheet->setGeometry(host.rect());
        host.show();
        QApplication::processEvents();
    }

    // Before any widget.
    bool app = (qtTestApp(), true);
    // The loop keeps the clock's address and the installation refers to both, hence this order.
    // Members go in reverse, so the host and its sheet are destroyed while the grants, the loop
    // and the clock still exist.
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    NotificationGrants grants;
    QWidget host;
    HubIntroSheet* sheet = nullptr;
    // Raised by the sheet's close callback. Closing does not delete the sheet here, so a test can
    // still read its step afterwards.
    int dismissals = 0;
};

// Whether a text block shows all of its text at the size it was given.
bool showsAll(const PlainTextBlock& block) {
    // A last line ending in U+2026 means the text was cut short. The height check finds the other
    // failure, lines laid out in full but taller than the block. No lines at all also fails, and
    // that test comes first so last() isn't called on an empty list.
    const QStringList lines = block.lines(block.width());
    return !lines.isEmpty() && !lines.last().endsWith(QChar(0x2026)) &&
           block.height() >= block.heightForWidth(block.width());
}

} // namespace

TEST(HubIntroSheet, StepsAreKeptToTheThreeAndTheDotsReadEarlierCurrentAndLater) {
    EXPECT_EQ(HubIntroSheet::clampedStep(-1), 0);
    EXPECT_EQ(HubIntroSheet::clampedStep(1), 1);
    EXPECT_EQ(HubIntroSheet::clampedStep(3), 2);
    // The row is the sheet's step and the column is the dot: at step 1, dot 0 reads earlier, dot 1
    // current and dot 2 later.
    const std::vector<std::vector<Look>> byStep{{Look::current, Look::later, Look::later},
                                                {Look::earlier, Look::current, Look::later},
                                                {Look::earlier, Look::earlier, Look::current}};
    for (int step = 0; step < 3; ++step) {
        for (int dot = 0; dot < 3; ++dot) {
            EXPECT_EQ(HubIntroStepDot::look(dot, step), byStep[step][dot]) << step << " " << dot;
        }
    }
    // Drawn: the current dot in the accent, a later one in the track.
    SheetStage stage(M::tray);
    QTest::mouseClick(stage.sheet->dots()[1], Qt::LeftButton);
    EXPECT_EQ(stage.sheet->step(), 1);
    EXPECT_TRUE(stage.sheet->dots()[1]->isChecked());
    EXPECT_FALSE(stage.sheet->dots()[0]->isChecked());
    const QImage image = renderWidget(*stage.sheet, stage.sheet->size());
    const TavrinTheme theme = TavrinTheme::dark();
    // The picture is in the sheet's coordinates while a dot's rect starts at its own 0,0, so the
    // centre is mapped before a pixel is read.
    const auto centreOf = [&](QWidget* dot) { return dot->mapTo(stage.sheet, dot->rect().center()); };
    EXPECT_TRUE(colorsClose(colorAt(image, centreOf(stage.sheet->dots()[1])), toQColor(theme.accent()), 24));
    EXPECT_FALSE(colorsClose(colorAt(image, centreOf(stage.sheet->dots()[2])), toQColor(theme.accent()), 24));
}

TEST(HubIntroSheet, ANewStepsTitleFadesInAndThenTheSheetAsksForNoFrames) {
    for (const bool reduces : {false, true}) {
        SheetStage stage(M::clipboard);
        // Installed before the click that starts the fade, and held until the end of this pass, so
        // the next pass begins with its own setting.
        auto motion = ViewTiming::installReducesMotion([reduces] { return reduces; });
        EXPECT_FALSE(stage.sheet->isFading());
        QTest::mouseClick(stage.sheet->nextButton(), Qt::LeftButton);
        EXPECT_TRUE(stage.sheet->isFading());
        EXPECT_EQ(stage.sheet->stage()->step(), 1);
        // The fake clock hasn't moved since the click, so the new title must still be almost
        // transparent.
        EXPECT_LT(stage.sheet->titleBlock()->color().alpha, 0.05);
        int frames = 0;
        // 600 frames of 1/60 s are ten seconds. The bound turns a fade that does not end into a
        // failed check rather than a hang.
        while (stage.sheet->isFading() && frames < 600) {
            stage.loop.advance(1.0 / 60);
            ++frames;
        }
        EXPECT_FALSE(stage.sheet->isFading());
        EXPECT_EQ(stage.sheet->titleBlock()->color().alpha, 1.0);
        // The short plain ease ends sooner than the spring.
        if (reduces) {
            // Ten frames are about 0.17 s, the line drawn between the two motions.
            EXPECT_LE(frames, 10);
        } else {
            EXPECT_GT(frames, 10);
        }
        // One more second lets short-lived timers run out, so a frame clock left running would
        // show as an extra timer in the count below.
        stage.loop.advance(1);
        // The film's one-second clock aside, nothing is armed.
        EXPECT_EQ(stage.loop.pendingTimerCount(), stage.sheet->stage()->isClockRunning() ? 1U : 0U);
    }
}

TEST(HubIntroSheet, OnlyTheFocusLastStepOffersNotificationsAndOnlyUntilGranted) {
    for (const auto module : TavrinModuleIDs::allCases) {
        for (int step = 0; step < 3; ++step) {
            // True for a single pair while ungranted, focus at step index 2; once granted, the
            // next check wants false for the same pair too.
            EXPECT_EQ(HubIntroSheet::offersNotifications(module, step, false),
                      module == M::focus && step == 2);
            EXPECT_FALSE(HubIntroSheet::offersNotifications(module, step, true));
        }
    }
    SheetStage stage(M::focus);
    EXPECT_EQ(stage.sheet->allowNotificationsButton(), nullptr);
    QTest::mouseClick(stage.sheet->nextButton(), Qt::LeftButton);
    QTest::mouseClick(stage.sheet->nextButton(), Qt::LeftButton);
    ASSERT_EQ(stage.sheet->step(), 2);
    auto* allow = stage.sheet->allowNotificationsButton();
    ASSERT_NE(allow, nullptr);
    EXPECT_TRUE(allow->isVisible());
    QTest::mouseClick(allow, Qt::LeftButton);
    EXPECT_EQ(stage.grants.opened, 1);
    EXPECT_EQ(stage.dismissals, 0);
    // The last step is open when the grant arrives. No events are processed before the next check,
    // so the button has to be gone as soon as set() returns.
    stage.grants.isNotificationsGranted().set(true);
    EXPECT_EQ(stage.sheet->allowNotificationsButton(), nullptr);
}

TEST(HubIntroSheet, ItsTextsFitAtEveryStepInBothLanguagesAndBothAppearances) {
    struct Appearance {
        const char* name;
        const TavrinTheme& theme;
    };
    for (const char* language : {"en", "es"}) {
        // Held around the stages below, so their sheets are built with this language's texts.
        AppTexts texts(language);
        for (const auto& appearance :
             {Appearance{"dark", TavrinTheme::dark()}, Appearance{"light", TavrinTheme::light()}}) {
            for (const auto module : {M::zodiz, M::cleaner}) {
                SheetStage stage(module, appearance.theme);
                auto& sheet = *stage.sheet;
                for (int step = 0; step < 3; ++step) {
                    const std::string where = std::string(language) + " " + appearance.name + " " +
                                              std::string(rawValue(module)) + " " + std::to_string(step);
                    if (step > 0) {
                        // Step 0 is the sheet as built. Later steps are reached with Return, so
                        // the key path is tried in each combination.
                        QTest::keyClick(&sheet, Qt::Key_Return);
                    }
                    // Lets the title's fade finish before texts are measured and the picture is
                    // saved.
                    stage.loop.advance(1);
                    QApplication::processEvents();
                    ASSERT_EQ(sheet.step(), step) << where;
                    EXPECT_EQ(sheet.titleBlock()->text().toStdString(), HubIntroText::title(module, step));
                    EXPECT_EQ(sheet.card()->width(), HubIntroSheet::kCardWidth);
                    EXPECT_EQ(sheet.stage()->size(), QSize(736, 340));
                    EXPECT_EQ(sheet.stage()->identity(),
                              std::string(rawValue(module)) + "-" + std::to_string(step));
                    EXPECT_TRUE(sheet.rect().contains(sheet.card()->geometry())) << where;
                    for (auto* block : {sheet.titleBlock(), sheet.textBlock(), sheet.permissionBlock(),
                                        static_cast<PlainTextBlock*>(sheet.eyebrow())}) {
                        EXPECT_TRUE(showsAll(*block)) << where << " " << block->text().toStdString();
                    }
                    // Stricter than showsAll, which accepts a wrapped text: a title has to stay on
                    // one line.
                    EXPECT_EQ(sheet.titleBlock()->lines(sheet.titleBlock()->width()).size(), 1) << where;
                    for (QWidget* button :
                         std::initializer_list<QWidget*>{sheet.backButton(), sheet.nextButton()}) {
                        EXPECT_GE(button->width(), button->sizeHint().width()) << where;
                    }
                    const QImage image = renderWidget(stage.host, stage.host.size());
                    // The scrim beside the card, the card's ground under its texts.
                    EXPECT_NE(colorAt(image, QPoint(20, 20)),
                              colorAt(image, sheet.card()->geometry().center()));
                    // Module and step form one part of the name, appearance and language the
                    // other, such as dark-en. That keeps the 24 pictures of 2 languages, 2
                    // appearances, 2 modules and 3 steps from overwriting one another.
                    saveViewImage(
                        image, QStringLiteral("HubIntroSheet"),
                        QStringLiteral("%1-%2")
                            .arg(QString::fromStdString(std::string(rawValue(module))))
                            .arg(step),
                        QStringLiteral("%1-%2").arg(QLatin1String(appearance.name), QLatin1String(language)));
                }
                // Return on the last step closes it.
                QTest::keyClick(&sheet, Qt::Key_Return);
                EXPECT_EQ(stage.dismissals, 1);
                // Return past the end reports one dismissal and leaves the step at 2; it does not
                // wrap to 0.
                EXPECT_EQ(sheet.step(), 2);
            }
        }
    }
}
