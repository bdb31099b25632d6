/*
 * Checks that the notice and the settings record agree on which form is shown, the one-line banner
 * or the full card. The flag cleanerTrashHintCollapsed decides: a click on the notice's buttons
 * has to write it, and an edit made elsewhere has to switch the notice. The fixture sets up the
 * host's column once, and openNotice() then puts a fresh notice at its top, destroying the one
 * before, so references to an older notice must not be used afterwards. The open action does no
 * more than raise a counter.
 */
#include "Features/Cleaner/Views/CleanerFullDiskAccessNotice.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Views/CleanerPageStage.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Support/ViewRendering.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace cleanerpagetest;
using namespace tavrin::testing;

namespace {

// The width the clean tab gives the notice at its smallest.
constexpr int kPageWidth = 760;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

class CleanerFullDiskAccessNoticeTest : public ::testing::Test, protected CleanerPageStage {
protected:
    CleanerFullDiskAccessNoticeTest() {
        ViewEnvironment::setIsWindow(&host, true);
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // The stretch takes up the spare height, so a notice inserted above it stays at the top
        // instead of being spread over the 400 pixels.
        column->addStretch(1);
        host.resize(kPageWidth, 400);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // A notice as the page builds one when it finds access missing; the
    // previous one goes, as when the user leaves the tab and comes back.
    CleanerFullDiskAccessNotice& openNotice() {
        // Assigning alone would build the new notice while the old one still lived; the reset
        // makes sure that there is just one at a time.
        notice_.reset();
        notice_ = std::make_unique<CleanerFullDiskAccessNotice>(settings, [this] { ++opened; });
        static_cast<QVBoxLayout*>(host.layout())->insertWidget(0, notice_.get());
        // The host is already visible by now, and a child added to a visible parent is not shown
        // at once by itself.
        notice_->show();
        settle();
        return *notice_;
    }

    void render(const QString& state, const QString& appearance) {
        settle();
        // The image is as tall as the notice asks to be at this width, so banner and card give
        // pictures of different heights.
        const QImage image = renderWidget(*notice_, QSize(kPageWidth, notice_->heightForWidth(kPageWidth)));
        saveViewImage(image, QStringLiteral("CleanerFullDiskAccessNotice"), state, appearance);
    }
    void renderBothAppearances(const QString& state) {
        // Light comes last, which leaves the host in the stage's usual theme for the checks that
        // follow.
        setTheme(TavrinTheme::dark());
        render(state, QStringLiteral("dark"));
        setTheme(TavrinTheme::light());
        render(state, QStringLiteral("light"));
    }

    static void click(QWidget* button) {
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    static bool showsBanner(const CleanerFullDiskAccessNotice& notice) {
        // isHidden() is true only for a widget that is itself hidden, while a false isVisible()
        // could also come from a hidden parent.
        return notice.banner()->isVisible() && notice.card()->isHidden();
    }
    static bool showsCard(const CleanerFullDiskAccessNotice& notice) {
        return notice.card()->isVisible() && notice.banner()->isHidden();
    }

    int opened = 0;
    // The notice is also a child of the host, but this member is destroyed before the stage in the
    // base class. The notice then takes itself off the host, and it is not deleted twice.
    std::unique_ptr<CleanerFullDiskAccessNotice> notice_;
};

TEST_F(CleanerFullDiskAccessNoticeTest, TheUsersChoiceOfBannerOrCardIsKeptInTheSettings) {
    // Another setting the writes must carry over untouched.
    settings.edit([](TavrinSettings& s) { s.cleanerSimpleView = false; });
    // The test starts from the collapsed default; if that were different, the first click would
    // prove nothing.
    ASSERT_TRUE(settings.settings().cleanerTrashHintCollapsed);

    // A pointer, because each openNotice() destroys the previous notice and the variable has to be
    // aimed at the new one.
    auto* notice = &openNotice();
    EXPECT_TRUE(notice->isCollapsed());
    EXPECT_TRUE(showsBanner(*notice));
    EXPECT_EQ(notice->compactText()->text(), text(loc("cleanerWindow.fda.compact")));
    EXPECT_EQ(notice->includeButton()->title(), text(loc("cleanerWindow.fda.include")));
    // One line: the banner is no taller than its inset text row.
    EXPECT_EQ(notice->compactText()->lines(notice->compactText()->width()).size(), 1);
    renderBothAppearances(QStringLiteral("compact"));

    click(notice->includeButton());
    settle();
    EXPECT_FALSE(settings.settings().cleanerTrashHintCollapsed);
    EXPECT_FALSE(settings.settings().cleanerSimpleView);
    EXPECT_FALSE(notice->isCollapsed());
    EXPECT_TRUE(showsCard(*notice));
    EXPECT_EQ(notice->titleText()->text(), text(loc("cleanerWindow.fda.title")));
    EXPECT_EQ(notice->openButton()->title(), text(loc("cleanerWindow.fda.open")));
    EXPECT_EQ(notice->laterButton()->title(), text(loc("cleanerWindow.fda.later")));
    // The detail wraps instead of being cut.
    const auto detailLines = notice->detailText()->lines(notice->detailText()->width());
    // The wrapped lines, joined again and with white space evened out, must give the whole text; a
    // line cut short with an ellipsis would differ.
    EXPECT_EQ(detailLines.join(QLatin1Char(' ')).simplified(), notice->detailText()->text().simplified());
    EXPECT_EQ(notice->detailText()->height(),
              notice->detailText()->heightForWidth(notice->detailText()->width()));
    renderBothAppearances(QStringLiteral("card"));

    // Coming back to the page finds the card again.
    notice = &openNotice();
    EXPECT_TRUE(showsCard(*notice));

    click(notice->laterButton());
    settle();
    EXPECT_TRUE(settings.settings().cleanerTrashHintCollapsed);
    EXPECT_FALSE(settings.settings().cleanerSimpleView);
    EXPECT_TRUE(showsBanner(*notice));
    EXPECT_TRUE(showsBanner(openNotice()));
    // Switching between banner and card must not run the open action.
    EXPECT_EQ(opened, 0);
}

TEST_F(CleanerFullDiskAccessNoticeTest, ARecordChangedElsewhereIsFollowed) {
    auto& notice = openNotice();
    settings.edit([](TavrinSettings& s) { s.cleanerTrashHintCollapsed = false; });
    settle();
    EXPECT_TRUE(showsCard(notice));
    settings.edit([](TavrinSettings& s) { s.cleanerTrashHintCollapsed = true; });
    settle();
    EXPECT_TRUE(showsBanner(notice));
}

TEST_F(CleanerFullDiskAccessNoticeTest, TheOpenButtonRunsTheActionAndLeavesTheCardAsItIs) {
    settings.edit([](TavrinSettings& s) { s.cleanerTrashHintCollapsed = false; });
    auto& notice = openNotice();
    // A copy of the whole record, so a write to another setting would be noticed too.
    const TavrinSettings before = settings.settings();
    click(notice.openButton());
    // The second click shows that the button still works after its first use.
    click(notice.openButton());
    settle();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(settings.settings(), before);
    EXPECT_TRUE(showsCard(notice));
}

TEST_F(CleanerFullDiskAccessNoticeTest, TheStepsAreNumberedOneToThreeSideBySide) {
    settings.edit([](TavrinSettings& s) { s.cleanerTrashHintCollapsed = false; });
    auto& notice = openNotice();
    // Indexed by the loop over the notice's steps, so a step added there needs its key here as
    // well.
    const char* keys[] = {"cleanerWindow.fda.step1", "cleanerWindow.fda.step2", "cleanerWindow.fda.step3"};
    // Lets the first row start at x = 0 and still pass the strict comparison.
    int previousRight = -1;
    std::optional<int> centreY;
    for (std::size_t i = 0; i < notice.steps().size(); ++i) {
        SCOPED_TRACE(i);
        const auto& step = notice.steps()[i];
        EXPECT_EQ(step.number->text(), QString::number(static_cast<int>(i) + 1));
        EXPECT_EQ(step.text->text(), text(loc(keys[i])));
        EXPECT_EQ(step.text->lines(step.text->width()).size(), 1);
        // A single line could still be a shortened one, so it is compared with the full text.
        EXPECT_EQ(step.text->lines(step.text->width()).front(), step.text->text());
        EXPECT_EQ(step.badge->size(), QSize(18, 18));
        // The number sits in the middle of its circle.
        const QRect number = step.number->geometry();
        // Half of the 18 pixel circle is 9. QRect::center() rounds down, so even a rectangle from
        // 0 to 17 gives 8, hence the tolerance of 1.
        EXPECT_LE(std::abs(number.center().x() - 9), 1);
        EXPECT_LE(std::abs(number.center().y() - 9), 1);

        // Mapped into the notice, because positions within different parents cannot be compared.
        // As right() is the last pixel inside a row, a greater left() means that the rows do not
        // overlap.
        const QRect row(step.row->mapTo(&notice, QPoint(0, 0)), step.row->size());
        EXPECT_GT(row.left(), previousRight);
        previousRight = row.right();
        const int y = row.center().y();
        if (centreY) {
            EXPECT_EQ(y, *centreY);
        }
        centreY = y;
    }
}

} // namespace
