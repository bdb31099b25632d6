/*
 * Drives the menu picker from its closed control to the real `QMenu` it opens. Most tests use a
 * picker that reads and writes the fixture's `selection` through two callbacks, while one binds it
 * to a `Published` value instead. Picks go through mouse events on the open menu, so a choice
 * travels from the menu item through the write callback and back into the shown title. Rendered
 * images cover colours, chevron and cut titles.
 */
#include "SurfaceViewTestSupport.h"

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinMenuPicker.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAccessible>
#include <QMenu>
#include <vector>

namespace {

using namespace tavrin::testing;
using namespace surfaceviewtest;
using controltest::black;
using controltest::onGround;
using controltest::renderOn;

// `urgent` is left out of `priorities()`, which gives a selection that no option matches.
enum class Priority { low, normal, high, urgent };
using Picker = TavrinMenuPicker<Priority>;

// `writes` records each call of the write callback, even one with an unchanged value, which
// looking at `selection` alone would not reveal.
class TavrinMenuPickerTests : public ButtonViewTest {
protected:
    TavrinMenuPickerTests() {
        ViewEnvironment::setTheme(&host, theme);
        // A child widget only becomes visible when its parent is, so `host` has to be shown before
        // `make` shows a picker.
        host.show();
    }

    // The picker reads `selection` through its callback, so a test that needs another starting
    // value sets it before this call. `host` is the parent and deletes the picker.
    Picker* make(std::vector<Picker::Option> options, int width = 200) {
        auto* picker = new Picker(
            QStringLiteral("Prioridad"), [this] { return selection; },
            [this](const Priority& value) {
                selection = value;
                writes.push_back(value);
            },
            std::move(options), &host);
        picker->resize(width, picker->sizeHint().height());
        picker->show();
        return picker;
    }
    static std::vector<Picker::Option> priorities() {
        return {{"Baja", Priority::low}, {"Normal", Priority::normal}, {"Alta", Priority::high}};
    }

    // Presses and releases on the menu's item, as a user picks it.
    static void pick(QMenu& menu, QAction* item) {
        // The rectangle is in the menu's own coordinates, which is what the events sent to the
        // menu need.
        const QPoint at = menu.actionGeometry(item).center();
        press(menu, at);
        release(menu, at);
    }

    TavrinTheme theme = surfaceTheme();
    Priority selection = Priority::normal;
    std::vector<Priority> writes;
};

TEST_F(TavrinMenuPickerTests, TheClosedControlIs30HighAndShowsTheChoiceInItsColours) {
    Picker* picker = make(priorities());
    EXPECT_EQ(picker->height(), 30);
    EXPECT_EQ(picker->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(picker->shownTitle(), QStringLiteral("Normal"));
    const QImage image = renderOn(*picker, black);
    saveViewImage(image, QStringLiteral("TavrinMenuPicker"), QStringLiteral("closed"));
    EXPECT_TRUE(controltest::colourAt(image, {4, 15}, onGround(theme.control(), black)));
    EXPECT_TRUE(controltest::colourAt(image, {100, 0}, toQColor(theme.neutrals.hairline), 40));
    EXPECT_TRUE(showsColour(image, {10, 6, 50, 18}, toQColor(theme.textPrimary())));
    // Ten wide and ending ten before the right side of the 200-wide control: x 180 to 189, y 9 to
    // 20.
    const QRect chevron(200 - 10 - 10, 9, 10, 12);
    // The chevron is drawn at the trailing edge (its 9-point strokes are
    // too fine to reach their full colour).
    const QColor fill = onGround(theme.control(), black);
    EXPECT_NE(inkRightEdge(image, chevron, fill, 30), -1);

    TavrinTheme contrast = theme;
    // Only the contrast flag changes, so the border must switch to the strong line while the fill
    // stays the same.
    contrast.increaseContrast = true;
    ViewEnvironment::setTheme(&host, contrast);
    const QImage strong = renderOn(*picker, black);
    saveViewImage(strong, QStringLiteral("TavrinMenuPicker"), QStringLiteral("contrast"));
    EXPECT_TRUE(controltest::colourAt(strong, {100, 0}, toQColor(theme.neutrals.strongLine), 40));
    EXPECT_TRUE(controltest::colourAt(strong, {4, 15}, onGround(theme.control(), black)));
    // The stronger chevron: its pixels lie further from the fill.
    int before = 0;
    // Sums the distance from the fill over the whole rectangle, since a single antialiased pixel
    // could mislead. Both sums can share one fill colour because the check above shows that
    // contrast leaves it alone.
    int after = 0;
    for (int y = chevron.top(); y <= chevron.bottom(); ++y) {
        for (int x = chevron.left(); x <= chevron.right(); ++x) {
            before += controltest::colourDistance(colorAt(image, {x, y}), fill);
            after += controltest::colourDistance(colorAt(strong, {x, y}), fill);
        }
    }
    EXPECT_GT(after, before);

    // The height is fixed, so larger text must not make the control grow.
    ViewEnvironment::setTextScale(&host, 1.4);
    EXPECT_EQ(picker->sizeHint().height(), 30);
    EXPECT_EQ(picker->height(), 30);
}

TEST_F(TavrinMenuPickerTests, TheRealMenuChecksEveryEqualOptionAndWritesTheOneChosen) {
    // Two options carry the same value on purpose. The closed control takes the title of the first
    // match, "R&B", whereas the menu checks both.
    Picker* picker = make({{"Baja", Priority::low},
                           {"R&B", Priority::normal},
                           {"Media", Priority::normal},
                           {"Alta", Priority::high}});
    EXPECT_EQ(picker->shownTitle(), QStringLiteral("R&B"));
    controltest::clickAt(*picker, {150, 15});
    QMenu* menu = picker->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 4);
    // An ampersand stays an ampersand, not a mnemonic.
    EXPECT_EQ(items[1]->text(), QStringLiteral("R&&B"));
    std::vector<bool> checked;
    for (QAction* item : items) {
        EXPECT_TRUE(item->isCheckable());
        checked.push_back(item->isChecked());
    }
    EXPECT_EQ(checked, (std::vector<bool>{false, true, true, false}));
    saveViewImage(menu->grab().toImage(), QStringLiteral("TavrinMenuPicker"), QStringLiteral("open"));

    pick(*menu, items[3]);
    EXPECT_EQ(writes, std::vector<Priority>{Priority::high});
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(picker->shownTitle(), QStringLiteral("Alta"));

    // The option already chosen is written again.
    QApplication::processEvents();
    // Opens the menu from code this time; the other openings in this test use a click and the
    // Space key.
    picker->openMenu();
    ASSERT_NE(picker->menu(), nullptr);
    EXPECT_TRUE(picker->menu()->actions()[3]->isChecked());
    pick(*picker->menu(), picker->menu()->actions()[3]);
    // Choosing the current value is not filtered out, so the callback has now run twice with
    // `high`.
    EXPECT_EQ(writes, (std::vector<Priority>{Priority::high, Priority::high}));

    // Escape closes it without a write.
    QApplication::processEvents();
    key(*picker, Qt::Key_Space);
    ASSERT_NE(picker->menu(), nullptr);
    key(*picker->menu(), Qt::Key_Escape);
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(writes.size(), 2U);
    // A closed menu still waiting to be deleted does not stop the next click.
    controltest::clickAt(*picker, {150, 15});
    ASSERT_NE(picker->menu(), nullptr);
    EXPECT_TRUE(picker->menu()->isVisible());
    picker->menu()->close();
}

TEST_F(TavrinMenuPickerTests, ASelectionNoOptionCarriesShowsAnEmptyTitleAndNoCheck) {
    selection = Priority::urgent;
    Picker* picker = make(priorities());
    EXPECT_EQ(picker->shownTitle(), QString());
    EXPECT_EQ(picker->height(), 30);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picker);
    ASSERT_NE(accessible, nullptr);
    // The name is the picker's label and stays; only the value, which mirrors the chosen title,
    // becomes empty.
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Prioridad"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QString());
    const QImage image = renderOn(*picker, black);
    saveViewImage(image, QStringLiteral("TavrinMenuPicker"), QStringLiteral("no-match"));
    EXPECT_TRUE(controltest::colourAt(image, {4, 15}, onGround(theme.control(), black)));
    EXPECT_NE(inkRightEdge(image, {180, 9, 10, 12}, onGround(theme.control(), black), 30), -1);
    picker->openMenu();
    ASSERT_NE(picker->menu(), nullptr);
    for (QAction* item : picker->menu()->actions()) {
        EXPECT_FALSE(item->isChecked());
    }
    picker->menu()->close();
    QApplication::processEvents();

    // With no options at all the menu still opens, just without entries.
    Picker* none = make({});
    none->openMenu();
    ASSERT_NE(none->menu(), nullptr);
    EXPECT_TRUE(none->menu()->actions().isEmpty());
    EXPECT_EQ(none->shownTitle(), QString());
    none->menu()->close();
}

TEST_F(TavrinMenuPickerTests, APublishedSelectionIsWrittenAndFollowed) {
    platform::Published<Priority> published(Priority::low);
    // This constructor takes the published value in place of the two callbacks, so changes made
    // elsewhere reach the picker without a call to `selectionChanged`.
    auto* picker = new Picker(QStringLiteral("Prioridad"), published, priorities(), &host);
    picker->resize(200, 30);
    picker->show();
    EXPECT_EQ(picker->selectedTitle(), QStringLiteral("Baja"));
    const int narrow = picker->sizeHint().width();
    published.set(Priority::normal);
    EXPECT_EQ(picker->shownTitle(), QStringLiteral("Normal"));
    // The size hint follows the chosen title, and "Normal" is wider than "Baja".
    EXPECT_GT(picker->sizeHint().width(), narrow);
    picker->openMenu();
    ASSERT_NE(picker->menu(), nullptr);
    // Index 2 is "Alta", whose value `high` must end up in the published object.
    pick(*picker->menu(), picker->menu()->actions()[2]);
    EXPECT_EQ(published.get(), Priority::high);
    EXPECT_EQ(picker->selectedTitle(), QStringLiteral("Alta"));
}

TEST_F(TavrinMenuPickerTests, MarkupTitlesShowLiterallyAndLongOnesAreCut) {
    selection = Priority::high;
    Picker* picker = make({{"<b>Alta</b> &amp;", Priority::high},
                           {"Una prioridad con un nombre larguísimo que no cabe", Priority::low}});
    EXPECT_EQ(picker->shownTitle(), QStringLiteral("<b>Alta</b> &amp;"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(picker)->text(QAccessible::Value),
              QStringLiteral("<b>Alta</b> &amp;"));
    const QImage image = renderOn(*picker, black);
    saveViewImage(image, QStringLiteral("TavrinMenuPicker"), QStringLiteral("markup"));
    // Measures the title without its final semicolon, so the ink only gets past that point if the
    // last character is drawn too. Read as markup, the title would shrink to "Alta &" and end far
    // earlier.
    EXPECT_GT(inkRightEdge(image, {10, 4, 150, 22}, onGround(theme.control(), black)),
              10 + textWidth(QStringLiteral("<b>Alta</b> &amp"), TavrinFont::font(TavrinTextStyle::body)));

    selection = Priority::low;
    // The callback gives no notice when the variable behind it changes, so the picker has to be
    // told to read it again.
    picker->selectionChanged();
    EXPECT_TRUE(picker->shownTitle().endsWith(QChar(0x2026)));
    // The cut title, ellipsis (U+2026) included, has to fit the room that the model grants in a
    // 200-wide control; the extra 1 allows for rounding.
    EXPECT_LE(textWidth(picker->shownTitle(), TavrinFont::font(TavrinTextStyle::body)),
              TavrinMenuPickerModel::titleWidth(200, 9) + 1);
    saveViewImage(renderOn(*picker, black), QStringLiteral("TavrinMenuPicker"), QStringLiteral("long-title"));
}

} // namespace
