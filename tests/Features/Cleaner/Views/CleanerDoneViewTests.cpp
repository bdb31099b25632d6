/*
 * Puts one CleanerDoneView on the stage's host and checks what it shows for a given CleanerResult
 * and what its buttons set off. The first call of view() builds the widget and later calls hand a
 * new result to the same one, so the tests also cover the change from one result to the next. The
 * view's two callbacks raise the counters dismissed and rescans, while opening the Trash shows up
 * in the fake workspace's list of actions. A test has to call view() before shownButtons(), which
 * reads view_ without a null check.
 */
#include "Features/Cleaner/Views/CleanerDoneView.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Views/CleanerPageStage.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Support/ViewRendering.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace cleanerpagetest;
using namespace tavrin::testing;

namespace {

constexpr QSize kCard{560, 420};

QString qs(const std::string& value) {
    return QString::fromStdString(value);
}

class CleanerDoneViewTest : public ::testing::Test, protected CleanerPageStage {
protected:
    CleanerDoneView& view(CleanerResult result, bool hasItemsLeft) {
        // The host has no layout here, so the view gets its geometry by hand. The host must be
        // shown before any check, because isVisible() on a child is false as long as its parent is
        // hidden.
        if (view_ == nullptr) {
            view_ = new CleanerDoneView(
                std::move(result), hasItemsLeft, [this] { ++dismissed; }, [this] { ++rescans; }, workspace,
                &host);
            host.resize(kCard);
            view_->setGeometry(QRect(QPoint(0, 0), kCard));
            host.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        } else {
            // The widget stays the same, so a reference from an earlier call remains valid: the
            // failures test goes on using v after its second call.
            view_->setResult(std::move(result), hasItemsLeft);
        }
        // Delivers the pending layout requests, so that positions and sizes read next belong to
        // the new result.
        settle();
        return *view_;
    }
    void render(const QString& state) {
        saveViewImage(renderWidget(host, kCard), QStringLiteral("CleanerDoneView"), state);
    }
    static void click(QWidget* button) {
        // A failed ASSERT returns from this helper only. The test runs on without the click, and
        // its counter checks then fail as well.
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    std::string bytes(std::int64_t count) const { return TavrinByteFormat::string(count, texts.locale); }
    // The order is fixed by the list below and not by position on screen, so comparing the vectors
    // tells which buttons are shown, not how they are arranged.
    std::vector<QWidget*> shownButtons() const {
        std::vector<QWidget*> shown;
        for (QWidget* button :
             {static_cast<QWidget*>(view_->openTrashButton()), static_cast<QWidget*>(view_->reviewButton()),
              static_cast<QWidget*>(view_->rescanButton())}) {
            if (button->isVisible()) {
                shown.push_back(button);
            }
        }
        return shown;
    }

    // Owned by the host, its Qt parent, which deletes it.
    CleanerDoneView* view_ = nullptr;
    int dismissed = 0;
    int rescans = 0;
};

TEST_F(CleanerDoneViewTest, ACleanToTheTrashSaysItCanBeUndoneAndOpensTheTrash) {
    CleanerResult cleaned;
    cleaned.movedBytes = 5 * kMB;
    cleaned.movedIDs = {"a", "b"};
    auto& v = view(cleaned, true);
    render(QStringLiteral("moved"));
    EXPECT_TRUE(v.mark()->isVisible());
    EXPECT_EQ(v.mark()->size(), QSize(64, 64));
    EXPECT_EQ(v.headline()->text(), qs(loc("cleaner.done.moved")));
    EXPECT_EQ(v.amount()->text(), qs(bytes(cleaned.movedBytes)));
    EXPECT_EQ(v.detailText()->text(), qs(loc("cleaner.done.movedDetail")));
    EXPECT_LE(v.detailText()->width(), 360);
    EXPECT_FALSE(v.failureRow()->isVisible());
    EXPECT_EQ(shownButtons(), (std::vector<QWidget*>{v.openTrashButton(), v.reviewButton()}));
    EXPECT_EQ(v.openTrashButton()->title(), qs(loc("notice.action.openTrash")));
    EXPECT_EQ(v.openTrashButton()->systemImage(), QStringLiteral("trash"));
    EXPECT_EQ(v.reviewButton()->title(), qs(loc("cleaner.done.review")));
    EXPECT_EQ(v.reviewButton()->systemImage(), std::nullopt);
    // The row is centred, its buttons 8 apart at their natural size.
    EXPECT_EQ(v.reviewButton()->x(), v.openTrashButton()->geometry().right() + 1 + 8);
    // Both edges are mapped into the view's coordinates. The right one is taken at x = width, just
    // past the button, so their mean is the middle of the row: 280 for a card 560 wide, give or
    // take a pixel of rounding.
    const int rowLeft = v.openTrashButton()->mapTo(&v, QPoint(0, 0)).x();
    const int rowRight = v.reviewButton()->mapTo(&v, QPoint(v.reviewButton()->width(), 0)).x();
    EXPECT_NEAR((rowLeft + rowRight) / 2.0, kCard.width() / 2.0, 1);
    EXPECT_EQ(v.openTrashButton()->size(), v.openTrashButton()->sizeHint());

    const TavrinTheme theme = TavrinTheme::light();
    EXPECT_EQ(v.headline()->color(), theme.textSecondary());
    EXPECT_EQ(v.amount()->color(), theme.textPrimary());

    click(v.openTrashButton());
    EXPECT_EQ(workspace.actions, std::vector<std::string>{"openTrash"});
    click(v.reviewButton());
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(rescans, 0);
}

TEST_F(CleanerDoneViewTest, ShowsEachCaseOfTheResult) {
    // An empty headline stands for a hidden summary, and a null picture saves no image.
    struct Case {
        const char* name;
        std::int64_t moved;
        std::int64_t freed;
        bool hasItemsLeft;
        std::optional<std::string> headline;
        std::optional<std::string> amount;
        bool openTrash;
        const char* picture;
    };
    // The moved bytes include the freed ones. With 40 MB moved and 40 MB freed nothing remains in
    // the Trash, so its button is hidden; with 40 and 10, 30 MB are still there and the button
    // shows.
    const Case cases[] = {
        {"the Trash emptied", 40 * kMB, 40 * kMB, false, loc("cleaner.done.freed"), bytes(40 * kMB), false,
         "freed"},
        {"some for good, some to the Trash", 40 * kMB, 10 * kMB, true, loc("cleaner.done.freed"),
         bytes(10 * kMB), true, nullptr},
        {"nothing cleaned", 0, 0, true, std::nullopt, std::nullopt, false, nullptr},
    };
    // The cases share one view, so each also checks that nothing visible is left over from the
    // case before.
    for (const auto& c : cases) {
        CleanerResult result;
        result.movedBytes = c.moved;
        result.freedBytes = c.freed;
        auto& v = view(result, c.hasItemsLeft);
        if (c.picture != nullptr) {
            render(QString::fromLatin1(c.picture));
        }
        EXPECT_EQ(v.mark()->isVisible(), c.headline.has_value()) << c.name;
        EXPECT_EQ(v.headline()->isVisible(), c.headline.has_value()) << c.name;
        EXPECT_EQ(v.amount()->isVisible(), c.amount.has_value()) << c.name;
        // The summary is dereferenced only where a headline is expected.
        if (c.headline) {
            EXPECT_EQ(v.headline()->text(), qs(*c.headline)) << c.name;
            EXPECT_EQ(v.amount()->text(), qs(*c.amount)) << c.name;
            // Compared with the view's own content, so this proves only that the text reaches the
            // label; the wording is checked after the loop.
            EXPECT_EQ(v.detailText()->text(), qs(v.content().summary->detail)) << c.name;
        }
        EXPECT_EQ(v.openTrashButton()->isVisible(), c.openTrash) << c.name;
        EXPECT_EQ(v.reviewButton()->isVisible(), c.hasItemsLeft) << c.name;
        EXPECT_EQ(v.rescanButton()->isVisible(), !c.hasItemsLeft) << c.name;
    }
    // Both amounts go into the sentence under the larger one.
    CleanerResult mixed;
    mixed.movedBytes = 40 * kMB;
    mixed.freedBytes = 10 * kMB;
    EXPECT_EQ(view(mixed, true).detailText()->text(),
              qs(loc("cleanerWindow.freedAndMovedResult", bytes(10 * kMB), bytes(30 * kMB))));
}

TEST_F(CleanerDoneViewTest, CountsTheFailuresAndRescansWhenNothingIsLeft) {
    const CleanerFailure failed{item("a", CleanerCategory::userCaches, 10), "It is in use"};
    CleanerResult result;
    result.failures = {failed};
    auto& v = view(result, false);
    EXPECT_FALSE(v.mark()->isVisible()) << "nothing was cleaned";
    ASSERT_TRUE(v.failureRow()->isVisible());
    EXPECT_EQ(v.failureText()->text(), qs(loc("cleaner.failuresToast.singular")));
    EXPECT_EQ(v.failureText()->color(), TavrinTheme::light().warningText());

    // The view was given a copy, so these changes have no effect until view() is called again.
    result.movedBytes = 8 * kMB;
    result.failures = {failed, failed};
    view(result, false);
    render(QStringLiteral("failures"));
    // Written out instead of looked up, which pins both the plural form and the place of the
    // number in the English text.
    EXPECT_EQ(v.failureText()->text(), QStringLiteral("2 items could not be cleaned"));
    EXPECT_EQ(shownButtons(), (std::vector<QWidget*>{v.openTrashButton(), v.rescanButton()}));
    EXPECT_EQ(v.rescanButton()->title(), qs(loc("cleanerWindow.rescan")));
    EXPECT_EQ(v.rescanButton()->systemImage(), QStringLiteral("arrow.clockwise"));
    // Under the summary: the failures, then the buttons 6 further down.
    EXPECT_GT(v.failureRow()->y(), v.detailText()->geometry().bottom());
    // The bottom() of a QRect is its last row of pixels, so + 1 is the first one below it. The
    // button starts 18 further down: a gap of 12 and the extra 6.
    EXPECT_EQ(v.rescanButton()->mapTo(&v, QPoint(0, 0)).y(),
              v.failureRow()->geometry().bottom() + 1 + 12 + 6);

    click(v.rescanButton());
    EXPECT_EQ(rescans, 1);
    EXPECT_EQ(dismissed, 0);
    EXPECT_TRUE(workspace.actions.empty());
}

} // namespace
