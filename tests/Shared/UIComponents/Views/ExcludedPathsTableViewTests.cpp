/*
 * Checks the widget that lists excluded paths, with in-memory settings behind it. A click on a
 * remove button goes through the binding into the settings, and the view then follows the stored
 * list, so the tests compare the shown paths, the stored paths and the number of saves. Rendered
 * pictures are used to check the empty box and the effect of increased contrast. The test loop's
 * time is advanced by hand to let the height animation finish.
 */
#include "Shared/UIComponents/Views/ExcludedPathsTableView.h"

#include "DesignSystem/Components/Views/ControlTestSupport.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/InMemorySettings.h"
#include "Support/ViewRendering.h"
#include "ViewTestTiming.h"

#include <QAbstractButton>
#include <QLabel>
#include <memory>

namespace {

using namespace tavrin::testing;
using Paths = std::vector<std::string>;

class ExcludedPathsTableViewTests : public ViewTimingTest {
protected:
    // Fills the settings before the view is built, and starts counting saves only afterwards, so
    // saves holds just what the test itself causes. A second call rewrites the same settings and
    // replaces the counting subscription; both views then share one store.
    std::unique_ptr<ExcludedPathsTableView> make(const Paths& paths, int width = 320) {
        settings.edit([&](TavrinSettings& s) { s.excludedSearchPaths = paths; });
        auto view = std::make_unique<ExcludedPathsTableView>(ExcludedPathsList::settingsBinding(settings));
        view->resize(width, view->sizeHint().height());
        saves = 0;
        counting = settings.settingsPublisher().subscribeChanges([this](const TavrinSettings&) { ++saves; });
        return view;
    }
    const Paths& stored() const { return settings.settings().excludedSearchPaths; }

    static QImage render(ExcludedPathsTableView& view) {
        // The wanted height depends on the content, so the view is fitted again before each
        // picture.
        view.resize(view.width(), view.sizeHint().height());
        return controltest::renderOn(view, TavrinTheme::dark().windowContent());
    }

    InMemorySettings settings;
    int saves = 0;
    platform::Subscription counting;
};

TEST_F(ExcludedPathsTableViewTests, AnEmptyListShowsTheBoxWithItsText) {
    auto view = make({});
    EXPECT_EQ(view->content(), ExcludedPathsList::Content::emptyBox);
    // With no rows there is no button to return, and the answer is null.
    EXPECT_EQ(view->removeButton(0), nullptr);
    const QImage picture = render(*view);
    saveViewImage(picture, QStringLiteral("ExcludedPathsTableView"), QStringLiteral("empty"));
    const auto labels = view->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->text(), QStringLiteral("No hay carpetas excluidas"));
    // Plain text has to be set explicitly, as QLabel otherwise guesses from the text whether it is
    // rich.
    EXPECT_EQ(labels.front()->textFormat(), Qt::PlainText);
    // The box spans the width on the control ground.
    const TavrinTheme& dark = TavrinTheme::dark();
    const QColor ground = controltest::onGround(dark.control(), dark.windowContent());
    // Sampled 12 pixels in from the right edge at mid-height, with a tolerance of 3. The expected
    // ground is worked out from the control colour and the background the picture was rendered on.
    EXPECT_TRUE(controltest::colourAt(picture, {view->width() - 12, picture.height() / 2}, ground, 3));
}

TEST_F(ExcludedPathsTableViewTests, RemovingTheLastPathShowsTheEmptyBoxAndSavesOnce) {
    auto view = make({"/home/ana/Proyectos"});
    view->show();
    ASSERT_EQ(view->content(), ExcludedPathsList::Content::rows);
    saveViewImage(render(*view), QStringLiteral("ExcludedPathsTableView"), QStringLiteral("one"));
    // Taken before the click, since the height starts to change with the removal.
    const int rowHeight = view->sizeHint().height();

    view->removeButton(0)->click();
    // The save and the switch to the empty box are immediate; only the height takes time. The
    // second check of saves, after the animation, makes sure that finishing it writes nothing
    // more.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(view->content(), ExcludedPathsList::Content::emptyBox);
    // The height glides from the row's to the box's, then the clock rests.
    EXPECT_TRUE(view->frameClock().isTicking());
    loop.advance(1.5);
    EXPECT_FALSE(view->isAnimating());
    EXPECT_FALSE(view->frameClock().isTicking());
    EXPECT_NE(view->sizeHint().height(), 0);
    EXPECT_LE(std::abs(view->sizeHint().height() - rowHeight), 12);
    EXPECT_EQ(saves, 1);
}

TEST_F(ExcludedPathsTableViewTests, RowsFollowTheListAndARemovalTakesEveryCopy) {
    auto view = make({"/Users/a", "/users/a", "/users/a/", "/users/a"});
    EXPECT_EQ(view->shownPaths().size(), 4u);
    view->removeButton(1)->click(); // "/users/a", listed twice
    // The button at index 1 removes by value, not by position, so the copy at index 3 goes too.
    // The other two differ in case or in a trailing slash and keep their order.
    EXPECT_EQ(stored(), (Paths{"/Users/a", "/users/a/"}));
    EXPECT_EQ(view->shownPaths(), stored());
    EXPECT_EQ(saves, 1);

    // A path added elsewhere shows up as a new row.
    settings.edit([](TavrinSettings& s) { s.excludedSearchPaths.push_back("/tmp/report.pdf"); });
    EXPECT_EQ(view->shownPaths(), (Paths{"/Users/a", "/users/a/", "/tmp/report.pdf"}));
    ASSERT_NE(view->removeButton(2), nullptr);
}

TEST_F(ExcludedPathsTableViewTests, APathShowsVerbatimOnOneLine) {
    const std::string markup = "/home/ana/<b>negrita</b> &amp; <img src=\"x.png\">";
    const std::string longPath = "/home/ana/" + std::string(300, 'x') + "/fin";
    auto view = make({markup, "/a", longPath}, 300);
    const QImage picture = render(*view);
    saveViewImage(picture, QStringLiteral("ExcludedPathsTableView"), QStringLiteral("markup-long"));
    // Painted as text, named as written; no rich label anywhere.
    bool foundMarkup = false;
    // The row's accessible name must equal the path character for character, tags and entities
    // included. A tool tip on anything but a button would fail here.
    for (QWidget* child : view->findChildren<QWidget*>()) {
        foundMarkup = foundMarkup || child->accessibleName() == QString::fromStdString(markup);
        EXPECT_TRUE(child->toolTip().isEmpty() || qobject_cast<QAbstractButton*>(child) != nullptr);
    }
    EXPECT_TRUE(foundMarkup);
    EXPECT_TRUE(view->findChildren<QLabel*>().isEmpty());
    // The long path keeps the row's single-line height and the view its width.
    const int rowTop = view->removeButton(1)->parentWidget()->height();
    EXPECT_EQ(view->removeButton(2)->parentWidget()->height(), rowTop);
    EXPECT_EQ(view->width(), 300);
    // Only the remove button has a tool tip, and it shows as written.
    EXPECT_EQ(toolTipAsShown(view->removeButton(0)->toolTip()), QStringLiteral("Quitar de las exclusiones"));
    EXPECT_EQ(view->removeButton(0)->accessibleName(), QStringLiteral("Quitar de las exclusiones"));
}

TEST_F(ExcludedPathsTableViewTests, IncreasedContrastChangesOnlyTheRemoveSymbol) {
    auto plain = make({"/a"});
    auto strong = make({"/a"});
    TavrinTheme contrast = TavrinTheme::dark();
    contrast.increaseContrast = true;
    // Only this view gets the contrast theme. The plain one sets nothing and uses the default,
    // dark, so contrast is the one difference between the pictures.
    ViewEnvironment::setTheme(strong.get(), contrast);
    const QImage a = render(*plain);
    const QImage b = render(*strong);
    QAbstractButton* button = plain->removeButton(0);
    // The button's place is mapped to view coordinates, because its own position is relative to
    // its parent, and is then used to cut the same area from both pictures.
    const QRect symbol(button->mapTo(plain.get(), QPoint(0, 0)), button->size());
    EXPECT_GT(differingPixels(a.copy(symbol), b.copy(symbol), 6), 10);
    // Covers everything left of the button, with one column to spare. Here no pixel may differ,
    // while inside the button more than 10 must.
    const QRect rest(0, 0, symbol.left() - 1, a.height());
    EXPECT_EQ(differingPixels(a.copy(rest), b.copy(rest)), 0);
}

} // namespace
