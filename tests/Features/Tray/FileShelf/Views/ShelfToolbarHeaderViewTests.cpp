/*
 * Checks the shelf's toolbar header alone, with no shelf or page behind it. A test passes a set of
 * inputs to make(), reads the check box, label, badge and buttons the view derives from them, then
 * clicks and compares the names recorded in calls. The callbacks only record, so a click doesn't
 * change the inputs; new counts come in through setInputs().
 */
#include "Features/Tray/FileShelf/Views/ShelfToolbarHeaderView.h"

#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/EnglishTexts.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

using tavrin::testing::renderWidget;
using tavrin::testing::saveViewImage;
using tavrin::testing::toolTipAsShown;

// Member order matters here: the application exists before any widget, the loop takes the clock's
// address, and the timing installation uses both, so it is destroyed ahead of them.
class ShelfToolbarHeaderViewTest : public ::testing::Test {
protected:
    QApplication& app = tavrin::testing::qtTestApp();
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    tavrin::testing::EnglishTexts texts;
    std::vector<std::string> calls;

    std::unique_ptr<ShelfToolbarHeaderView> make(const ShelfToolbarHeaderView::Inputs& inputs, int width) {
        // The inner lambda copies the name, because the string passed to record is gone by the
        // time a button is clicked.
        const auto record = [this](std::string name) { return [this, name] { calls.push_back(name); }; };
        // The actions are filled by position, so the order of these names must follow the order of
        // the fields in Actions.
        auto view = std::make_unique<ShelfToolbarHeaderView>(
            inputs, ShelfToolbarHeaderView::Actions{record("toggle"), record("quickLook"), record("copy"),
                                                    record("airdrop"), record("remove"), record("deselect"),
                                                    record("clear")});
        // The height comes from the view's own hint, so a later check of the height tests that
        // hint and not a number chosen here.
        view->resize(width, view->sizeHint().height());
        view->show();
        QApplication::processEvents();
        return view;
    }
    // A press and release in the middle of `widget`, delivered as the window would.
    static void click(QWidget& widget) {
        const QPointF at = QRectF(widget.rect()).center();
        const QPointF global = widget.mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
        // The release reports no button as held, since that argument is the state after the event.
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
        // sendEvent delivers before it returns, so a caller can read calls straight after click().
        QApplication::sendEvent(&widget, &press);
        QApplication::sendEvent(&widget, &release);
    }
    // Reads accessible names, not visible text, so the same check works for titled buttons and for
    // icons.
    static std::vector<std::string> names(const ShelfToolbarHeaderView& view) {
        std::vector<std::string> shown;
        for (auto* button : view.quickActionButtons()) {
            shown.push_back(button->accessibleName().toStdString());
        }
        return shown;
    }
};

TEST_F(ShelfToolbarHeaderViewTest, NothingSelectedOffersSelectAllAndClearAll) {
    // Two of the three files can be previewed, yet no action button appears below: with nothing
    // selected, the previewable count brings none.
    auto view = make({false, 0, 3, true, 2}, 480);
    EXPECT_EQ(view->height(), 26);
    EXPECT_EQ(view->checkbox()->state(), TavrinCheckboxMark::off);
    EXPECT_EQ(view->selectionLabel()->text().toStdString(), "Select all");
    EXPECT_EQ(view->selectionLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(view->quickActionButtons().empty());
    EXPECT_EQ(view->capacityBadge()->text().toStdString(), "3/30");
    EXPECT_EQ(view->capacityBadge()->kind(), TavrinBadgeKind::neutral);
    EXPECT_EQ(toolTipAsShown(view->capacityBadge()->toolTip()).toStdString(),
              "The shelf holds up to 30 files");
    EXPECT_EQ(view->trailingButton()->title().toStdString(), "Clear all");
    // Destructive while it reads Clear all. The same button is not destructive once a selection
    // turns it into Deselect.
    EXPECT_TRUE(view->trailingButton()->isDestructive());
    // The badge and the button keep to the right edge.
    EXPECT_EQ(view->trailingButton()->geometry().right(), 479);

    view->trailingButton()->click();
    // The text beside the check box toggles like the check box itself.
    click(*view->selectionLabel());
    // The label and the check box report through the same toggle action, hence its two entries
    // after clear.
    view->checkbox()->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"clear", "toggle", "toggle"}));
}

TEST_F(ShelfToolbarHeaderViewTest, ASelectionShowsItsActionsTitledWhereTheyFitElseAsIcons) {
    // Two of five files selected, one of them previewable. 560 is wide enough for the titles.
    auto view = make({false, 2, 5, true, 1}, 560);
    EXPECT_EQ(view->checkbox()->state(), TavrinCheckboxMark::mixed);
    EXPECT_EQ(view->selectionLabel()->text().toStdString(), "2 of 5 selected");
    EXPECT_EQ(view->trailingButton()->title().toStdString(), "Deselect");
    EXPECT_FALSE(view->trailingButton()->isDestructive());
    ASSERT_TRUE(view->showsTitles());
    EXPECT_EQ(names(*view),
              (std::vector<std::string>{"Preview", "Copy", "Send nearby", "Remove from shelf"}));
    // These pointers belong to the titled form. The list is read again after the view is narrowed,
    // when the first button is of another type.
    const auto titled = view->quickActionButtons();
    ASSERT_NE(qobject_cast<TavrinSecondaryButton*>(titled[0]), nullptr);
    EXPECT_EQ(titled[0]->height(), 24);
    // Remove stays an icon, and says it in red.
    auto* remove = qobject_cast<TavrinIconButton*>(titled[3]);
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->isDestructive());
    EXPECT_EQ(toolTipAsShown(titled[2]->toolTip()).toStdString(),
              "Send the selected files to a nearby device");

    // Just too narrow for the titles.
    view->resize(view->sizeHint().width() - 1, 26);
    QApplication::processEvents();
    EXPECT_FALSE(view->showsTitles());
    // The button is 24 wide, so x = 23 is its last column. Mapping it to the view gives a position
    // that can be compared with the badge: the icons must end before the badge starts.
    EXPECT_LT(view->quickActionButtons().back()->mapTo(view.get(), QPoint(23, 0)).x(),
              view->capacityBadge()->geometry().left());
    EXPECT_EQ(view->height(), 26);
    const auto icons = view->quickActionButtons();
    ASSERT_EQ(icons.size(), 4U);
    for (auto* button : icons) {
        auto* icon = qobject_cast<TavrinIconButton*>(button);
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(icon->diameter(), 24);
        EXPECT_FALSE(icon->isActive());
    }
    // Losing the titles must not lose the names, or a screen reader would meet nameless icons.
    EXPECT_EQ(names(*view),
              (std::vector<std::string>{"Preview", "Copy", "Send nearby", "Remove from shelf"}));
    EXPECT_EQ(qobject_cast<TavrinIconButton*>(icons[1])->label().toStdString(), "Copy");
    saveViewImage(renderWidget(*view), QStringLiteral("ShelfToolbarHeaderView"),
                  QStringLiteral("2of5-narrow"));

    // Clicking in the order shown ties each button to its own callback: a swapped pair would
    // change the order in calls.
    for (auto* button : icons) {
        button->click();
    }
    view->trailingButton()->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"quickLook", "copy", "airdrop", "remove", "deselect"}));
}

TEST_F(ShelfToolbarHeaderViewTest, AFullShelfWarnsAndNewCountsUpdateInPlace) {
    // All 30 selected puts the check box on, where 2 of 5 gave mixed and none gave off.
    auto view = make({true, 30, 30, true, 3}, 560);
    EXPECT_EQ(view->checkbox()->state(), TavrinCheckboxMark::on);
    EXPECT_EQ(view->capacityBadge()->text().toStdString(), "30/30");
    EXPECT_EQ(view->capacityBadge()->kind(), TavrinBadgeKind::warning);
    EXPECT_EQ(view->capacityBadge()->systemImage(), QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_EQ(view->capacityBadge()->colors(),
              TavrinBadgeStyle::colors(ViewEnvironment::theme(view.get()), TavrinBadgeKind::warning));
    // The title carries the previewable count when it is 3; with a count of 1 it was plain
    // Preview.
    EXPECT_EQ(names(*view).front(), "Preview 3");

    // The same view takes the new inputs, and the checks follow with no events processed between,
    // so the update has to happen within setInputs(). At 29 files the badge drops both its warning
    // and its symbol, and with nothing to preview the Preview button goes while the other three
    // stay.
    view->setInputs({false, 1, 29, false, 0});
    EXPECT_EQ(view->capacityBadge()->kind(), TavrinBadgeKind::neutral);
    EXPECT_FALSE(view->capacityBadge()->systemImage().has_value());
    EXPECT_EQ(names(*view), (std::vector<std::string>{"Copy", "Send nearby", "Remove from shelf"}));
    // Going from one selected file to none must also take away buttons that already exist.
    view->setInputs({false, 0, 29, false, 0});
    EXPECT_TRUE(view->quickActionButtons().empty());
}

} // namespace
