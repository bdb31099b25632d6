/*
 * Checks a sidebar row's layout, state colours, clicks, repainting and accessible name, together
 * with the value view at its right end. The fixture sets a theme on the host and counts runs of
 * the action, and make builds rows whose value is given as text; a second constructor takes a
 * ready-made trailing widget instead. Expected colours are read from the fixture's theme and
 * compared with rendered pixels or with the row's own look. Positions assume the row's fixed
 * metrics, 34 high with a 10 inset, so a change to those moves the sample points too.
 */
#include "SurfaceViewTestSupport.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarRow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarValue.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace tavrin::testing;
using namespace surfaceviewtest;
using controltest::black;
using controltest::onGround;
using controltest::renderOn;

class TavrinSidebarRowTests : public ButtonViewTest {
protected:
    TavrinSidebarRowTests() { ViewEnvironment::setTheme(&host, theme); }

    // An empty value gives a row without a trailing view. The row belongs to host, and its action
    // adds to runs, so several rows in one test share the count.
    TavrinSidebarRow* make(const QString& title, std::optional<QString> value, bool isSelected = false,
                           bool isLive = false) {
        auto* row = new TavrinSidebarRow(
            title, QStringLiteral("doc.on.clipboard"), value, isSelected, isLive, [this] { ++runs; }, &host);
        // No layout manages the row in most tests, so it gets its size here; 220 is the width that
        // the fixed coordinates below rely on.
        row->resize(220, row->sizeHint().height());
        return row;
    }
    // The symbol is 18 square, 10 in from the left and centred in the height: (34 - 18) / 2 = 8.
    static QRect symbolArea() { return {10, 8, 18, 18}; }

    TavrinTheme theme = surfaceTheme();
    int runs = 0;
};

TEST_F(TavrinSidebarRowTests, TheRowFillsTheSidebarAt34HighAndCutsALongTitle) {
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    TavrinSidebarRow* row =
        make(QStringLiteral("Limpieza del disco y de las aplicaciones olvidadas"), QStringLiteral("1,2 GB"));
    layout->addWidget(row);
    layout->addStretch();
    host.resize(200, 300);
    host.show();
    // Runs the layout now, so the geometry can be read without waiting for the event loop. It is
    // needed again after the text scale changes.
    layout->activate();
    EXPECT_EQ(row->width(), 200);
    EXPECT_EQ(row->height(), 34);
    // 0x2026 is the ellipsis, so the title was cut to fit.
    EXPECT_TRUE(row->shownTitle().endsWith(QChar(0x2026)));
    // The value keeps its place at the right end.
    QWidget* value = row->trailing();
    ASSERT_NE(value, nullptr);
    // QRect::right() is the last column inside the rectangle, hence the + 1. The value ends at
    // 190, 10 short of the row's edge.
    EXPECT_EQ(value->geometry().right() + 1, 200 - 10);
    // The value keeps its full preferred width, so the title alone gives up room when the row is
    // narrow.
    EXPECT_EQ(value->width(), value->sizeHint().width());
    const QImage image = renderOn(*row, black);
    saveViewImage(image, QStringLiteral("TavrinSidebarRow"), QStringLiteral("long-title"));

    ViewEnvironment::setTextScale(&host, 1.3);
    layout->activate();
    EXPECT_EQ(row->height(), 34);
}

TEST_F(TavrinSidebarRowTests, FillsAndInkByState) {
    // An empty fill means the row paints no background. Selection wins over hover: both selected
    // cases expect the same fill and symbol colour.
    struct Case {
        const char* name;
        bool selected, hovered;
        std::optional<TavrinRGB> fill;
        TavrinRGB symbol;
    };
    const Case cases[] = {{"idle", false, false, std::nullopt, theme.textSecondary()},
                          {"hovered", false, true, theme.hoverFill(), theme.textSecondary()},
                          {"selected", true, false, theme.controlOn(), theme.accentText()},
                          {"selected-hovered", true, true, theme.controlOn(), theme.accentText()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TavrinSidebarRow* row = make(QStringLiteral("Portapapeles"), QStringLiteral("12"), c.selected);
        hover(*row, c.hovered);
        const QImage image = renderOn(*row, black);
        saveViewImage(image, QStringLiteral("TavrinSidebarRow"), QString::fromLatin1(c.name));
        // The point is left of the symbol, which starts at 10, and at half height, away from the
        // rounded corners, so only the fill can colour it.
        const QColor fill = colorAt(image, {5, 17});
        if (c.fill) {
            EXPECT_TRUE(controltest::colourAt(image, {5, 17}, onGround(*c.fill, black), 4))
                << fill.name().toStdString();
        } else {
            // Tolerance 0, unlike the 4 allowed for a blended fill: an idle row must leave the
            // ground untouched.
            EXPECT_TRUE(controltest::colourAt(image, {5, 17}, toQColor(black), 0))
                << fill.name().toStdString();
        }
        EXPECT_TRUE(showsColour(image, symbolArea(), toQColor(c.symbol)));
        EXPECT_TRUE(showsColour(image, {38, 8, 60, 18}, toQColor(theme.textPrimary())));
        EXPECT_EQ(row->look().titleStyle, c.selected ? TavrinTextStyle::bodyStrong : TavrinTextStyle::body);
        // Hover swaps the fill at once; nothing animates.
        EXPECT_FALSE(row->frameClock().isTicking());
        hover(*row, false);
        // Leaving the row drops the hover fill at once, but a selected row keeps its own.
        EXPECT_EQ(row->look().fill, c.selected ? std::optional(theme.controlOn()) : std::nullopt);
    }
}

TEST_F(TavrinSidebarRowTests, AClickInTheGapRunsTheActionAndOneOutsideTheRoundedShapeDoesNot) {
    TavrinSidebarRow* row = make(QStringLiteral("Inicio"), QStringLiteral("3"));
    host.show();
    // Halfway between the end of the title and the start of the value, where neither is drawn. It
    // is computed because both widths depend on the font.
    const int gap = (row->frames().titleX + row->frames().titleWidth + row->trailing()->x()) / 2;
    controltest::clickAt(*row, {gap, 17});
    EXPECT_EQ(runs, 1);
    // On the value too: it is part of the button.
    controltest::clickAt(*row, row->trailing()->geometry().center());
    EXPECT_EQ(runs, 2);
    // The very corner lies outside the 8-point rounding.
    controltest::clickAt(*row, {0, 0});
    controltest::clickAt(*row, {219, 33});
    EXPECT_EQ(runs, 2);
    key(*row, Qt::Key_Space);
    EXPECT_EQ(runs, 3);
}

TEST_F(TavrinSidebarRowTests, AnAbsentValueGivesNoTrailingViewEvenWhenLive) {
    // Live is set on purpose: without a value there is nothing for it to colour, and it must not
    // bring an empty trailing view into being.
    TavrinSidebarRow* bare = make(QStringLiteral("Ajustes"), std::nullopt, false, true);
    EXPECT_EQ(bare->trailing(), nullptr);
    EXPECT_EQ(bare->spokenLabel(), QStringLiteral("Ajustes"));
    const QImage image = renderOn(*bare, black);
    saveViewImage(image, QStringLiteral("TavrinSidebarRow"), QStringLiteral("no-trailing"));
    // Nothing is drawn at the right end.
    EXPECT_EQ(inkRightEdge(image, {120, 0, 100, 34}, toQColor(black)), -1);

    // A caller's own trailing view is taken over and placed at the right.
    auto* badge = new QWidget;
    badge->setFixedSize(20, 12);
    auto* custom = new TavrinSidebarRow(
        QStringLiteral("Foco"), QStringLiteral("timer"), false, [] {}, badge, &host);
    custom->resize(220, 34);
    host.show();
    EXPECT_EQ(badge->parentWidget(), custom);
    // x is 220 - 10 - 20 = 190 and y is (34 - 12) / 2 = 11: the same right inset as a text value,
    // centred in the height.
    EXPECT_EQ(badge->geometry(), QRect(190, 11, 20, 12));
}

TEST_F(TavrinSidebarRowTests, ValueColoursFollowLiveAndContrast) {
    TavrinSidebarRow* live = make(QStringLiteral("Foco"), QStringLiteral("12:40"), false, true);
    TavrinSidebarRow* quiet = make(QStringLiteral("Monitor"), QStringLiteral("42 %"));
    // The cast holds only for rows that make built with a value. A row given its own trailing
    // widget may hold any other type.
    auto value = [](TavrinSidebarRow* row) { return static_cast<TavrinSidebarValue*>(row->trailing()); };
    EXPECT_EQ(toQColor(value(live)->color()), toQColor(theme.accentText()));
    EXPECT_EQ(toQColor(value(quiet)->color()), toQColor(theme.neutrals.textTertiary));
    const QImage image = renderOn(*live, black);
    saveViewImage(image, QStringLiteral("TavrinSidebarValue"), QStringLiteral("live"));
    EXPECT_TRUE(showsColour(image, value(live)->geometry(), toQColor(theme.accentText())));

    // The change is made on a copy, so the fixture's theme still supplies the expected colours
    // below.
    TavrinTheme contrast = theme;
    contrast.increaseContrast = true;
    ViewEnvironment::setTheme(&host, contrast);
    EXPECT_EQ(toQColor(value(live)->color()), toQColor(theme.accentText()));
    // More contrast lifts the quiet value from the tertiary to the secondary text colour, while
    // the live one keeps its accent.
    EXPECT_EQ(toQColor(value(quiet)->color()), toQColor(theme.neutrals.textSecondary));
}

TEST_F(TavrinSidebarRowTests, AValueOfTheSameWidthRedrawsNeitherTheSymbolNorTheTitle) {
    TavrinSidebarRow* row = make(QStringLiteral("Foco"), QStringLiteral("12:40"), true, true);
    host.resize(240, 40);
    host.show();
    // A window that is not exposed gets no paint events, and the counts below would then stay
    // equal for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // Lets the first paints finish before the baseline is taken; a late one would count as a
    // redraw of the labels.
    QApplication::processEvents();
    auto* value = static_cast<TavrinSidebarValue*>(row->trailing());
    const int labels = row->labelPaintCount();
    for (const char* next : {"12:39", "12:38"}) {
        value->setText(QString::fromLatin1(next));
        // Handled inside the loop because Qt merges pending updates, and two changes could
        // otherwise end in a single paint.
        QApplication::processEvents();
    }
    EXPECT_EQ(row->labelPaintCount(), labels) << "a clock's second reaches only the value";
    // The title and symbol are still drawn whole when the row is.
    row->repaint();
    EXPECT_EQ(row->labelPaintCount(), labels + 1);
    // Grabbed after the small updates and again after a full repaint. Equal pictures show that the
    // partial paints left no stale or missing pixels.
    const QImage partial = host.screen()->grabWindow(host.winId()).toImage();
    host.repaint();
    EXPECT_EQ(host.screen()->grabWindow(host.winId()).toImage(), partial);
}

TEST_F(TavrinSidebarRowTests, AssistiveToolsHearOneSelectedElementWithTheTitleAndValue) {
    TavrinSidebarRow* row = make(QStringLiteral("Bandeja"), QStringLiteral("4"), true);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Bandeja, 4"));
    EXPECT_TRUE(accessible->state().selected);
    // The value is part of the row's name, so it must not appear as a child as well, or it would
    // be read twice.
    EXPECT_EQ(accessible->childCount(), 0);
    row->setSelected(false);
    // The interface was fetched before the change, so its state must come from the row at the time
    // of asking.
    EXPECT_FALSE(accessible->state().selected);

    // A module's value comes in a holder of its own, as the hub's modules give
    // it: the text inside is read, and nothing once it is hidden.
    auto* holder = new QWidget;
    auto* inner = new TavrinSidebarValue(QStringLiteral("42 %"), false, holder);
    // The holder has no layout to size it around the text, so it takes the text's preferred size
    // by hand.
    holder->setFixedSize(inner->sizeHint());
    auto* held = new TavrinSidebarRow(
        QStringLiteral("Rendimiento"), QStringLiteral("gauge"), true, [] {}, holder, &host);
    held->resize(220, 34);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(held)->text(QAccessible::Name),
              QStringLiteral("Rendimiento, 42 %"));
    // Hides only the text, not the holder, so the row has to look inside its trailing view each
    // time the name is asked for.
    inner->hide();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(held)->text(QAccessible::Name),
              QStringLiteral("Rendimiento"));
}

TEST_F(TavrinSidebarRowTests, MarkupInTheTitleAndValueShowsLiterally) {
    const QString title = QStringLiteral("<b>Inicio</b>");
    const QString text = QStringLiteral("<i>3</i>");
    TavrinSidebarRow* row = make(title, text);
    EXPECT_EQ(row->shownTitle(), title);
    auto* value = static_cast<TavrinSidebarValue*>(row->trailing());
    EXPECT_EQ(value->shownText(), text);
    const QImage image = renderOn(*row, black);
    saveViewImage(image, QStringLiteral("TavrinSidebarRow"), QStringLiteral("markup"));
    const QFont font = TavrinFont::font(TavrinTextStyle::body);
    // The title starts at 38. As rich text, the tags would vanish and the ink would end much
    // earlier. The measured string leaves out the last bracket and 2 more pixels, so side bearings
    // and antialiasing cannot fail the check, and the searched area stops at 158, short of the
    // value.
    EXPECT_GT(inkRightEdge(image, {38, 0, 120, 34}, toQColor(black)),
              38 + textWidth(QStringLiteral("<b>Inicio</b"), font) - 2);
}

} // namespace
