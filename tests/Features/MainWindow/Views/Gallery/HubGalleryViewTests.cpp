/*
 * Drives the gallery page through its widgets and checks that rows, chips, header, detail pane and
 * registry agree. A test builds a GalleryViewStage, acts by clicks, keys, toggle flips or direct
 * registry calls, settles, and reads the view back. Switching a module on takes effect at once and
 * may open its introduction, while switching it off waits for the answer to a dialog. Several
 * tests keep widget pointers across a change and compare them afterwards, which shows that the
 * page updates its widgets in place.
 */
#include "Features/MainWindow/Views/Gallery/HubGalleryView.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/Views/ClipboardPagePieces.h"
#include "Features/MainWindow/Gallery/HubGalleryModel.h"
#include "Features/MainWindow/Views/Connections/HubPageHeader.h"
#include "Features/MainWindow/Views/Gallery/GalleryViewStage.h"
#include "Features/MainWindow/Views/Gallery/HubGalleryRow.h"
#include "Features/MainWindow/Views/Gallery/HubModuleDetail.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinChip.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Support/ViewRendering.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace tavrin::testing;
using namespace galleryviewtest;

namespace {

using ID = TavrinModuleID;

// Goes through the app's own lookup, so expectations follow a change of wording. Call it once a
// stage exists, as the stage's AppTexts member supplies the English texts.
QString q(std::string_view key) {
    return QString::fromStdString(loc(key));
}

// Keeps the order on screen, so comparing the result checks the sorting as well as the filtering.
std::vector<ID> rowModules(const HubGalleryView& view) {
    std::vector<ID> ids;
    for (auto* row : view.shownRows()) {
        ids.push_back(row->module());
    }
    return ids;
}

// A chip without a count yields -1, which cannot be mistaken for a real count of 0.
std::vector<std::int64_t> chipCounts(const HubGalleryView& view) {
    std::vector<std::int64_t> counts;
    for (auto* chip : view.chips()) {
        counts.push_back(chip->count().value_or(-1));
    }
    return counts;
}

TEST(HubGalleryView, OpensOnTheNotchWithEveryRegisteredModuleGrouped) {
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        GalleryViewStage stage({ID::zodiz, ID::tray, ID::clipboard}, {},
                               dark ? TavrinTheme::dark() : TavrinTheme::light());
        auto& view = *stage.view;
        // Saved ahead of the assertions, so the picture is there to look at even when one of them
        // fails.
        saveViewImage(renderWidget(*stage.host), QStringLiteral("HubGalleryView"), QStringLiteral("first"),
                      dark ? QStringLiteral("dark") : QStringLiteral("light"));

        // The cleaner is not registered: no row, not counted.
        EXPECT_EQ(rowModules(view),
                  (std::vector<ID>{ID::zodiz, ID::tray, ID::clipboard, ID::focus, ID::monitor}));
        EXPECT_EQ(view.shownSectionTitles(),
                  (std::vector<QString>{q("module.category.desktop"), q("module.category.productivity"),
                                        q("module.category.system")}));
        // The first chip stands for all five modules; the others follow the order of the sections:
        // three for the desktop, one for productivity, one for the system, and 3 + 1 + 1 = 5.
        EXPECT_EQ(chipCounts(view), (std::vector<std::int64_t>{5, 3, 1, 1}));
        EXPECT_TRUE(view.chips()[0]->isOn());
        EXPECT_EQ(view.header()->title(), q("hub.section.gallery"));
        // The header counts the modules that are on, here the three given to the stage, while the
        // summary below is built from all five registered ones.
        EXPECT_EQ(view.header()->count(), 3);
        EXPECT_EQ(view.header()->summary(), QString::fromStdString(loc("modules.summary", 5)));
        EXPECT_TRUE(view.searchField()->text().isEmpty());
        EXPECT_EQ(view.searchField()->placeholderText(), q("modules.search"));
        {
            const TavrinTheme t = dark ? TavrinTheme::dark() : TavrinTheme::light();
            EXPECT_EQ(view.searchField()->palette().color(QPalette::Text), toQColor(t.textPrimary()));
            EXPECT_EQ(view.searchField()->palette().color(QPalette::PlaceholderText),
                      toQColor(t.textTertiary()));
        }
        // The clear button exists only while the field holds text, so an empty field has a null
        // pointer here rather than a hidden button.
        EXPECT_EQ(view.searchBox()->clearButton(), nullptr);
        EXPECT_EQ(view.chipsGroup()->accessibleName(), q("modules.category.label"));
        // Gathers the headings as a screen reader would meet them. Hidden blocks are left out,
        // because a section without rows may keep its title widget; comparing whole lists also
        // checks the order.
        std::vector<QString> headings;
        for (auto* block : view.findChildren<PlainTextBlock*>()) {
            auto* spoken = QAccessible::queryAccessibleInterface(block);
            if (spoken != nullptr && spoken->role() == QAccessible::Heading && block->isVisibleTo(&view)) {
                headings.push_back(spoken->text(QAccessible::Name));
            }
        }
        EXPECT_EQ(headings, view.shownSectionTitles());
        // The selection has to be exposed to assistive technology too, not only painted, hence the
        // look at the accessible state of the row's button.
        auto* spokenRow = QAccessible::queryAccessibleInterface(view.row(ID::zodiz)->button());
        ASSERT_NE(spokenRow, nullptr);
        EXPECT_TRUE(spokenRow->state().selected);
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(view.row(ID::tray)->button())->state().selected);

        EXPECT_TRUE(view.row(ID::zodiz)->isSelected());
        EXPECT_FALSE(view.row(ID::tray)->isSelected());
        ASSERT_NE(view.detail(), nullptr);
        EXPECT_EQ(view.detail()->module(), ID::zodiz);

        // On with a status view, on without one, off.
        EXPECT_EQ(view.row(ID::tray)->statusText(), QStringLiteral("3 files on the shelf"));
        ASSERT_NE(view.row(ID::tray)->statusView(), nullptr);
        // The row's style reaches into the module's own view.
        const TavrinTheme theme = dark ? TavrinTheme::dark() : TavrinTheme::light();
        EXPECT_EQ(view.row(ID::tray)->statusView()->palette().color(QPalette::WindowText),
                  toQColor(theme.textSecondary()));
        EXPECT_EQ(view.row(ID::tray)->statusView()->font(),
                  tavrinFont(view.row(ID::tray), TavrinTextStyle::callout));
        // A module that is on but has registered no status view falls back to the description in
        // its manifest.
        EXPECT_EQ(
            view.row(ID::clipboard)->statusText(),
            QString::fromStdString(TavrinModuleManifest::manifest(ID::clipboard).localizedDescription()));
        EXPECT_EQ(view.row(ID::focus)->statusText(), q("modules.status.off"));
        EXPECT_TRUE(view.row(ID::tray)->iconTile()->isSelected());
        EXPECT_FALSE(view.row(ID::focus)->iconTile()->isSelected());
        EXPECT_TRUE(view.row(ID::tray)->toggle()->isOn());
        EXPECT_FALSE(view.row(ID::focus)->toggle()->isOn());

        // The selected row lies on a fill that stands out from the card; the others on the card.
        const QImage image = renderWidget(*stage.host);
        // Samples the row 4 pixels from its left edge at half its height. The point is mapped to
        // the host because the picture is of the host, not of the row.
        auto leftEdge = [&](ID id) {
            auto* row = view.row(id);
            return colorAt(image, row->mapTo(stage.host.get(), QPoint(4, row->height() / 2)));
        };
        // The two tolerances leave a gap on purpose: the selected fill must differ by more than 8,
        // whereas two unselected rows may differ by no more than 2.
        EXPECT_FALSE(colorsClose(leftEdge(ID::zodiz), leftEdge(ID::tray), 8));
        EXPECT_TRUE(colorsClose(leftEdge(ID::tray), leftEdge(ID::clipboard), 2));
    }
}

// The theme is set on the host alone and must reach the search field and even the module's own
// status view. The pointers taken beforehand must still match at the end: restyling may not
// rebuild rows or status views, which would lose whatever state they hold.
TEST(HubGalleryView, FollowsAChangeOfThemeInPlace) {
    GalleryViewStage stage({ID::zodiz, ID::tray});
    auto& view = *stage.view;
    auto* tray = view.row(ID::tray);
    QWidget* status = tray->statusView();
    ViewEnvironment::setTheme(stage.host.get(), TavrinTheme::light(), TavrinAccentRole::brand);
    stage.settle();
    const TavrinTheme light = TavrinTheme::light();
    EXPECT_EQ(view.searchField()->palette().color(QPalette::Text), toQColor(light.textPrimary()));
    EXPECT_EQ(status->palette().color(QPalette::WindowText), toQColor(light.textSecondary()));
    EXPECT_EQ(view.row(ID::tray), tray);
    EXPECT_EQ(tray->statusView(), status);
}

// At a page width of 856, 800 remain and the list takes 352, which is 44 percent. The same share
// would give about 283 of 644 and 459 of 1044, so the expected 300 and 440 pin the lower and the
// upper limit of the column.
TEST(HubGalleryView, TheListColumnFollowsTheWidthOfTheLowerArea) {
    // The page's margins take 56 of the width.
    const std::pair<int, int> cases[] = {{700, 300}, {856, 352}, {1100, 440}};
    for (const auto& [pageWidth, list] : cases) {
        GalleryViewStage stage({ID::tray}, {}, TavrinTheme::dark(), {pageWidth, 636});
        EXPECT_EQ(stage.view->listColumn()->width(), list) << pageWidth;
    }
}

// Runs as one long session on a single page, so each step starts from the query and chip that the
// step before it left. Clear the field or reset the chip when inserting a step.
TEST(HubGalleryView, TheSearchFiltersOnEveryKeyAndTheChipsNarrowIt) {
    GalleryViewStage stage({ID::zodiz, ID::tray});
    auto& view = *stage.view;
    auto* rowsBefore = view.row(ID::clipboard);

    QTest::keyClicks(view.searchField(), QStringLiteral("cl"));
    EXPECT_EQ(rowModules(view), (std::vector<ID>{ID::clipboard}));
    // The field now reads "clI"; the capital letter must not lose the match, so the search ignores
    // case.
    QTest::keyClicks(view.searchField(), QStringLiteral("I"));
    EXPECT_EQ(rowModules(view), (std::vector<ID>{ID::clipboard}));
    EXPECT_EQ(view.shownSectionTitles(), (std::vector<QString>{q("module.category.desktop")}));
    EXPECT_TRUE(view.searchBox()->isActive());
    // Filtering shows and hides rows; it never makes them again.
    EXPECT_EQ(view.row(ID::clipboard), rowsBefore);

    // Asserted before use, because the button comes and goes with the text and the next line
    // dereferences it.
    ASSERT_NE(view.searchBox()->clearButton(), nullptr);
    view.searchBox()->clearButton()->click();
    EXPECT_TRUE(view.searchField()->text().isEmpty());
    EXPECT_EQ(view.shownRows().size(), 5U);
    EXPECT_EQ(view.searchBox()->clearButton(), nullptr);

    // Only white space: everything listed, yet the box is lit and clearable.
    QTest::keyClicks(view.searchField(), QStringLiteral("   "));
    EXPECT_EQ(view.shownRows().size(), 5U);
    EXPECT_TRUE(view.searchBox()->isActive());
    EXPECT_NE(view.searchBox()->clearButton(), nullptr);
    view.searchField()->clear();

    // The system chip, then a query none of its modules matches.
    view.chips()[3]->click();
    EXPECT_EQ(rowModules(view), (std::vector<ID>{ID::monitor}));
    // Pressing a chip that is already on leaves it on: the chips work as a choice of one, not as
    // separate switches that could all end up off.
    view.chips()[3]->click();
    EXPECT_TRUE(view.chips()[3]->isOn());
    EXPECT_FALSE(view.chips()[0]->isOn());
    QTest::keyClicks(view.searchField(), QStringLiteral("notch"));
    EXPECT_TRUE(view.shownRows().empty());
    EXPECT_TRUE(view.showsEmptyText());
    EXPECT_EQ(view.emptyText(), q("modules.search.none"));
    // The counts describe the registered modules and ignore both the query and the chosen chip, so
    // they stay the same while no row is shown.
    EXPECT_EQ(chipCounts(view), (std::vector<std::int64_t>{5, 3, 1, 1}));
    // The selection does not follow the filter.
    EXPECT_EQ(view.detail()->module(), ID::zodiz);
    saveViewImage(renderWidget(*stage.host), QStringLiteral("HubGalleryView"), QStringLiteral("search-none"),
                  QStringLiteral("dark"));

    // Changing the chip keeps the query. "notch" is still in the field, so going back to all
    // modules brings up the one that matches and not all five.
    view.chips()[0]->click();
    EXPECT_EQ(rowModules(view), (std::vector<ID>{ID::zodiz}));
    EXPECT_FALSE(view.showsEmptyText());
}

TEST(HubGalleryView, PressingARowSelectsItAndGivesThePaneAFreshStart) {
    GalleryViewStage stage({ID::zodiz, ID::tray});
    auto& view = *stage.view;
    auto* row = view.row(ID::monitor);
    // The press lands 4 pixels from the button's right edge and 6 from its top, so the button has
    // to answer near its corner and not just in the middle.
    QTest::mouseClick(row->button(), Qt::LeftButton, {}, QPoint(row->button()->width() - 4, 6));
    stage.settle();
    EXPECT_TRUE(row->isSelected());
    EXPECT_FALSE(view.row(ID::zodiz)->isSelected());
    ASSERT_NE(view.detail(), nullptr);
    EXPECT_EQ(view.detail()->module(), ID::monitor);
    // One check comes from the pane shown at the start and one from the pane for the pressed row.
    // It is a lower bound, since the application becoming active can add another.
    EXPECT_GE(stage.permissions.checks, 2) << "each new pane checks the permissions when shown";

    // From the keyboard: Tab reaches the row, Space selects it.
    auto* clipboard = view.row(ID::clipboard)->button();
    // With this policy Tab reaches the button but a mouse click does not move the focus to it, so
    // pressing a row leaves the focus where it was.
    EXPECT_EQ(clipboard->focusPolicy(), Qt::TabFocus);
    clipboard->setFocus(Qt::TabFocusReason);
    QTest::keyClick(clipboard, Qt::Key_Space);
    stage.settle();
    EXPECT_EQ(view.detail()->module(), ID::clipboard);
}

// Only focus is in the set of unseen introductions, so the two flips cover both paths: focus opens
// its introduction and the tray has none due. The widgets are fetched once and used throughout, as
// switching on must not replace them.
TEST(HubGalleryView, SwitchingOnSelectsTheRowAndOpensADueIntroduction) {
    GalleryViewStage stage({ID::zodiz}, {ID::focus});
    auto& view = *stage.view;
    auto* tray = view.row(ID::tray);
    auto* focus = view.row(ID::focus);
    auto* trayTile = tray->iconTile();

    focus->toggle()->flip();
    stage.settle();
    EXPECT_TRUE(stage.registry().isActive(ID::focus));
    EXPECT_EQ(stage.presenter.currentModule(), ID::focus);
    EXPECT_TRUE(focus->isSelected());
    EXPECT_EQ(view.detail()->module(), ID::focus);
    EXPECT_TRUE(focus->iconTile()->isSelected());
    EXPECT_EQ(focus->statusText(),
              QString::fromStdString(TavrinModuleManifest::manifest(ID::focus).localizedDescription()));
    // The notch was on from the start and focus has joined it.
    EXPECT_EQ(view.header()->count(), 2);

    // While that introduction shows, the tray switches on without one.
    tray->toggle()->flip();
    stage.settle();
    EXPECT_TRUE(stage.registry().isActive(ID::tray));
    // The tray was not in the unseen set, so switching it on must leave the presenter with the
    // introduction it is already showing.
    EXPECT_EQ(stage.presenter.currentModule(), ID::focus);
    // Updated in place: the same row and tile, now on.
    EXPECT_EQ(view.row(ID::tray), tray);
    EXPECT_EQ(tray->iconTile(), trayTile);
    EXPECT_TRUE(trayTile->isSelected());
}

// Pressing the row's button only selects the module; it is still off, which is why the pane offers
// to activate it. The detail pane is fetched anew after each step, because a selection can replace
// it.
TEST(HubGalleryView, ThePanesActivateButtonSwitchesOnLikeTheRow) {
    GalleryViewStage stage({ID::zodiz}, {ID::monitor});
    auto& view = *stage.view;
    view.row(ID::monitor)->button()->click();
    stage.settle();
    ASSERT_NE(view.detail()->activateButton(), nullptr);
    view.detail()->activateButton()->click();
    stage.settle();
    EXPECT_TRUE(stage.registry().isActive(ID::monitor));
    EXPECT_EQ(stage.presenter.currentModule(), ID::monitor);
    EXPECT_TRUE(view.row(ID::monitor)->toggle()->isOn());
    EXPECT_NE(view.detail()->openButton(), nullptr);
}

// Asks three times and answers in three ways: Return and Escape both keep the module, and only the
// button that names the deactivation switches it off. The registry is read after each answer, as
// the toggle alone would not prove what happened.
TEST(HubGalleryView, SwitchingOffWaitsForAWindowModalConfirmation) {
    GalleryViewStage stage({ID::zodiz, ID::tray});
    auto& view = *stage.view;
    auto* tray = view.row(ID::tray);

    tray->toggle()->flip();
    stage.settle();
    // The flip and settle() have returned with the dialog still open, so it is shown without a
    // blocking loop of its own. A blocking dialog would hang the test here.
    QMessageBox* dialog = view.confirmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // Window modality holds back the window the dialog belongs to, not every window of the
    // application.
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->text(),
              QString::fromStdString(loc("hub.gallery.deactivate.title", std::string("Tray"))));
    EXPECT_TRUE(dialog->text().contains(QStringLiteral("Tray")));
    EXPECT_EQ(dialog->informativeText(), q("hub.gallery.deactivate.message"));
    EXPECT_TRUE(tray->toggle()->isOn()) << "on until confirmed";
    EXPECT_TRUE(tray->isSelected());
    // Dressed as the dark hub it belongs to, not as a stock light window.
    const QPalette hub = paletteFor(TavrinTheme::dark());
    for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText}) {
        EXPECT_EQ(dialog->palette().color(role), hub.color(role)) << role;
    }
    // As the window shows it, its ground included.
    const QImage picture = dialog->grab().toImage();
    saveViewImage(picture, QStringLiteral("HubGalleryView"), QStringLiteral("deactivate"),
                  QStringLiteral("dark"));
    // A point near the corner shows bare background, so this checks what is really painted, which
    // a palette alone does not guarantee.
    EXPECT_TRUE(colorsClose(colorAt(picture, {4, 4}), hub.color(QPalette::Window), 3));

    // Return takes the safe answer: the module stays on.
    EXPECT_EQ(dialog->defaultButton()->text(), q("cleaner.confirm.cancel"));
    QTest::keyClick(dialog, Qt::Key_Return);
    stage.settle();
    EXPECT_EQ(view.confirmDialog(), nullptr);
    EXPECT_TRUE(stage.registry().isActive(ID::tray));

    tray->toggle()->flip();
    stage.settle();
    // The earlier dialog has been answered, so the pointer has to be fetched again; the old one
    // must not be used.
    dialog = view.confirmDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    stage.settle();
    EXPECT_EQ(view.confirmDialog(), nullptr);
    // Closing the dialog must also end the question in the model. The model keeps that state apart
    // from the window, so both are checked.
    EXPECT_FALSE(view.model().isConfirming());
    EXPECT_TRUE(stage.registry().isActive(ID::tray));
    EXPECT_TRUE(tray->toggle()->isOn());

    tray->toggle()->flip();
    stage.settle();
    dialog = view.confirmDialog();
    ASSERT_NE(dialog, nullptr);
    // Found by its text and not by its place, so the test does not depend on how the message box
    // orders its buttons.
    QAbstractButton* off = nullptr;
    for (auto* button : dialog->buttons()) {
        if (button->text() == q("hub.gallery.deactivate")) {
            off = button;
        }
    }
    ASSERT_NE(off, nullptr);
    off->click();
    stage.settle();
    EXPECT_FALSE(stage.registry().isActive(ID::tray));
    EXPECT_FALSE(tray->toggle()->isOn());
    EXPECT_EQ(tray->statusText(), q("modules.status.off"));
    EXPECT_FALSE(tray->iconTile()->isSelected());
    // Of the two modules that were on, only the notch is left.
    EXPECT_EQ(view.header()->count(), 1);
}

TEST(HubGalleryView, ALayoutChangeKeepsTheStatusViewsItDoesNotConcern) {
    GalleryViewStage stage({ID::zodiz, ID::tray, ID::clipboard, ID::monitor});
    auto& view = *stage.view;
    QWidget* trayStatus = view.row(ID::tray)->statusView();
    ASSERT_NE(trayStatus, nullptr);

    // Three changes in a row, none about the tray: a connection, a module going off and one coming
    // on. The tray's status view must survive all of them, while the rows that are concerned must
    // still update.
    stage.registry().setConnection(TavrinConnectionID::resourceAlert, false);
    stage.registry().setActive(ID::clipboard, false);
    stage.registry().setActive(ID::focus, true);
    stage.settle();
    EXPECT_EQ(view.row(ID::tray)->statusView(), trayStatus);
    EXPECT_EQ(view.row(ID::clipboard)->statusText(), q("modules.status.off"));
    EXPECT_TRUE(view.row(ID::focus)->toggle()->isOn());

    // Off and on again: the view is made afresh.
    stage.registry().setActive(ID::tray, false);
    stage.registry().setActive(ID::tray, true);
    stage.settle();
    // Only presence and text are checked. A new widget can get the address of the one just freed,
    // so comparing it with the old pointer would prove nothing.
    EXPECT_NE(view.row(ID::tray)->statusView(), nullptr);
    EXPECT_EQ(view.row(ID::tray)->statusText(), QStringLiteral("3 files on the shelf"));
}

} // namespace

namespace {

TEST(HubGalleryView, APageThatGoesWhileItAsksLeavesTheModuleOn) {
    GalleryViewStage stage({TavrinModuleID::zodiz, TavrinModuleID::tray});
    stage.view->row(TavrinModuleID::tray)->toggle()->flip();
    stage.settle();
    // A QPointer turns null when its object is deleted, so it can be asked after the page is gone;
    // a plain pointer would dangle.
    QPointer<QMessageBox> dialog = stage.view->confirmDialog();
    ASSERT_NE(dialog, nullptr);
    // Deleting a child takes it out of its Qt parent, so the host does not delete it again later.
    // The stage's pointer is cleared so that nothing reads it by mistake.
    delete stage.view;
    stage.view = nullptr;
    stage.settle();
    EXPECT_TRUE(dialog.isNull());
    // Losing the page counts as no answer, and without an explicit yes the module stays on.
    EXPECT_TRUE(stage.registry().isActive(TavrinModuleID::tray));
}

} // namespace
