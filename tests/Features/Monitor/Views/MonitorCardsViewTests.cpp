/*
 * Renders the monitor page's cards and checks pixels, texts, geometry, motion and what a screen
 * reader gets. A test places a widget in a host that carries the dark theme, renders the host and
 * samples colours at computed points. Animations run on the fixture's manual loop, so a test
 * decides how much time passes between two looks at a widget. The applications card gets the most
 * attention: its empty texts, rows, bars, picker, button, crossfade and the way it adapts to its
 * width.
 */
#include "Core/Localization/Loc.h"
#include "Features/Monitor/MonitorViewTestSupport.h"
#include "Features/Monitor/ViewModels/MonitorTexts.h"
#include "Features/Monitor/ViewModels/MonitorThermalCardModel.h"
#include "Features/Monitor/Views/MonitorAppsCard.h"
#include "Features/Monitor/Views/MonitorCPURing.h"
#include "Features/Monitor/Views/MonitorLegendItem.h"
#include "Features/Monitor/Views/MonitorRateRow.h"
#include "Features/Monitor/Views/MonitorRingGauge.h"
#include "Features/Monitor/Views/MonitorThermalCard.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControlView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSparkline.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace tavrin::testing;
using namespace monitorviewtest;

namespace {

class MonitorCardsViewTest : public ::testing::Test {
protected:
    // The application is set up in the constructor body, after the members. That works as long as
    // none of them is a widget, since a QWidget needs a QApplication first; each test therefore
    // builds its own host.
    MonitorCardsViewTest() { qtTestApp(); }

    // Puts `view` in a host carrying the dark theme and renders it at `size`.
    QImage render(QWidget& host, QSize size) { return renderWidget(host, size); }

    // The order of these three matters: loop takes the address of clock, and timing is installed
    // with both. They are destroyed in reverse, so timing goes while the other two still exist.
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    MonitorTexts texts;
    const TavrinTheme& theme = TavrinTheme::dark();
};

// The height `widget` needs at `width`, its layout's height-for-width included.
int heightAt(QWidget& widget, int width) {
    // A layout with wrapping text needs more height the narrower it gets. The plain size hint
    // knows nothing of the width asked for, so it is only used for widgets without such a layout.
    if (auto* layout = widget.layout(); layout != nullptr && layout->hasHeightForWidth()) {
        return layout->totalHeightForWidth(width);
    }
    return widget.sizeHint().height();
}

// Places `widget` at the top left of its host, `width` wide and as tall as it needs.
QSize place(QWidget& widget, int width) {
    // Sets the geometry by hand because the hosts mostly have no layout. The host itself keeps its
    // size; the returned size is what a caller passes to render() or to the host.
    const QSize size(width, heightAt(widget, width));
    widget.setGeometry(QRect(QPoint(0, 0), size));
    return size;
}

// A point on a ring of `radius` about `centre`, `fraction` of the way round clockwise from twelve.
QPoint onRing(QPointF centre, double radius, double fraction) {
    // Sine goes to x and cosine to y so that 0 is at the top, and y is subtracted because it grows
    // downwards. A fraction of 0.25 at radius 81 about (88, 88) gives (169, 88), three o'clock.
    const double angle = fraction * 2 * M_PI;
    return QPointF(centre.x() + radius * std::sin(angle), centre.y() - radius * std::cos(angle)).toPoint();
}

// An accent colour at `opacity` over the transparent ground, as the image holds it.
bool isAccentAt(const QImage& image, QPoint point, const TavrinTheme& theme, double opacity) {
    // Over a transparent ground the opacity ends up in the pixel's alpha and the hue stays the
    // same, so the two are compared apart, each with its own tolerance for rounding and
    // antialiasing.
    const QColor pixel = colorAt(image, point);
    const QColor accent = toQColor(theme.accent());
    return colorsClose(QColor(pixel.red(), pixel.green(), pixel.blue()), accent, 12) &&
           std::abs(pixel.alphaF() - opacity * accent.alphaF()) < 0.08;
}

bool isHiddenFromAccessibility(QWidget* widget) {
    // Both conditions are needed: a node marked invisible that still carries a name does not count
    // as hidden, nor does a widget without an accessible node.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node != nullptr && node->state().invisible && node->text(QAccessible::Name).isEmpty();
}

// `over` at `opacity` painted on `under`, as a one-pixel image holds it.
QColor composite(const QColor& under, QColor over, double opacity) {
    // The expected colour is painted and not calculated, so blending and rounding in the
    // premultiplied format come from QPainter itself. The opacity multiplies the alpha the colour
    // already has, which keeps translucent theme colours right.
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(Qt::transparent);
    QPainter painter(&pixel);
    painter.fillRect(0, 0, 1, 1, under);
    over.setAlphaF(over.alphaF() * static_cast<float>(opacity));
    painter.fillRect(0, 0, 1, 1, over);
    painter.end();
    return colorAt(pixel, {0, 0});
}

TEST_F(MonitorCardsViewTest, ProcessorRingDrawsUserThenSystemAndMarksHighLoadInTheFigure) {
    QWidget host;
    ViewEnvironment::setTheme(&host, theme);
    auto* ring = new MonitorCPURing(50, 70, true, &host);
    ring->setGeometry(0, 0, 176, 176);
    const QImage image = render(host, {176, 176});
    saveViewImage(image, QStringLiteral("MonitorCPURing"), QStringLiteral("high"));

    // Line 14, inset 7: the stroke's middle lies 81 from the centre.
    const QPointF centre(88, 88);
    // With 70% user and 50% system, user runs from 0 to 0.7 and system is cut to the rest, 0.7 to
    // 1. The points at 0.3 and 0.85 lie well inside their arcs, away from the ends.
    EXPECT_TRUE(isAccentAt(image, onRing(centre, 81, 0.3), theme, 1.0)) << "user arc";
    // The system arc is the accent at 0.4 over the track, so the track has to be part of the
    // expected colour.
    const QColor faint = composite(toQColor(theme.track()), toQColor(theme.accent()), 0.4);
    EXPECT_TRUE(colorsClose(colorAt(image, onRing(centre, 81, 0.85)), faint, 10))
        << "system arc up to the ring's end";
    EXPECT_EQ(ring->centreText(), QStringLiteral("100%"));
    EXPECT_EQ(ring->accessibleName(), QStringLiteral("Processor 100%, user 70%, system 30%"));

    ring->setValues(40, std::nullopt, false);
    // The texts change at once; the arcs glide to their new ends, and the
    // centre is laid out once for the new figure, not on every frame.
    EXPECT_TRUE(ring->isAnimating());
    EXPECT_GT(ring->userArc(), 0.0);
    // Taken before the first frame after the change. The four rendered frames below cover 0.2
    // seconds, and together they may add only one centre paint, the one for the new figure.
    const int centrePaints = ring->centrePaintCount();
    for (int frame = 0; frame < 4; ++frame) {
        loop.advance(0.05);
        render(host, {176, 176});
    }
    EXPECT_TRUE(ring->isAnimating());
    EXPECT_EQ(ring->centrePaintCount(), centrePaints + 1);
    // Past the end of the motion the arcs must sit exactly on their targets, which is why the next
    // checks compare without a wide tolerance.
    loop.advance(1.5);
    EXPECT_FALSE(ring->isAnimating());
    EXPECT_DOUBLE_EQ(ring->userArc(), 0.0);
    EXPECT_DOUBLE_EQ(ring->systemArc(), 0.4);
    const QImage measuring = render(host, {176, 176});
    saveViewImage(measuring, QStringLiteral("MonitorCPURing"), QStringLiteral("measuring"));
    EXPECT_EQ(ring->centreText(), QStringLiteral("Measuring…"));
    EXPECT_EQ(ring->accessibleName(), QStringLiteral("Measuring…"));
    // With no user arc the system arc starts at twelve and runs to 0.4: the point at 0.2 lies on
    // it and the point at 0.6 on the bare track.
    EXPECT_TRUE(colorsClose(colorAt(measuring, onRing(centre, 81, 0.2)), faint, 10)) << "system still drawn";
    EXPECT_TRUE(colorsClose(colorAt(measuring, onRing(centre, 81, 0.6)), toQColor(theme.track()), 10))
        << "no user arc";
}

TEST_F(MonitorCardsViewTest, UnderReducedMotionTheRingJumps) {
    const Installation reduce = ViewTiming::installReducesMotion([] { return true; });
    QWidget host;
    MonitorCPURing ring(10, 20, false, &host);
    // The loop is not advanced after this call, so the arcs have to be at their targets as soon as
    // it returns: 80% as 0.8 and 10% as 0.1.
    ring.setValues(10, 80, false);
    EXPECT_FALSE(ring.isAnimating());
    EXPECT_DOUBLE_EQ(ring.userArc(), 0.8);
    EXPECT_DOUBLE_EQ(ring.systemArc(), 0.1);
}

TEST_F(MonitorCardsViewTest, GaugeWithoutValueMeasuresAndAWarningColoursTheArc) {
    QWidget host;
    ViewEnvironment::setTheme(&host, theme);
    // The value is missing although a figure and a detail text are given. The missing value
    // decides: the figure reads as measuring and the detail is not shown.
    auto* gauge = new MonitorRingGauge({QStringLiteral("Memory"), std::nullopt, QStringLiteral("61%"),
                                        QStringLiteral("9.8 GB of 16.0 GB"), false},
                                       &host);
    gauge->setGeometry(0, 0, 240, 96);
    render(host, {240, 96});
    EXPECT_EQ(gauge->figureText(), QStringLiteral("Measuring…"));
    EXPECT_FALSE(gauge->showsDetail());

    gauge->setInputs({QStringLiteral("Memory"), 1.3, QStringLiteral("61%"),
                      QStringLiteral("Memory under pressure"), true});
    const QImage image = render(host, {240, 96});
    saveViewImage(image, QStringLiteral("MonitorRingGauge"), QStringLiteral("warning"));
    EXPECT_EQ(gauge->figureText(), QStringLiteral("61%"));
    EXPECT_TRUE(gauge->showsDetail());
    const QRect ring = gauge->ringGeometry();
    EXPECT_EQ(ring.size(), QSize(56, 56));
    // Full arc (1.3 is clamped) in the warning colour, line 6 inset 3.
    const QPoint left = onRing(QRectF(ring).center(), 25, 0.75);
    // This point is at nine o'clock, three quarters of the way round. An arc of 1.3 that wrapped
    // round to 0.3 would leave it bare, so it tells a bounded arc from a wrapped one.
    EXPECT_TRUE(colorsClose(colorAt(image, left), toQColor(theme.warning()), 16))
        << colorAt(image, left).name().toStdString();
}

TEST_F(MonitorCardsViewTest, AGaugeFigureTooWideShrinksToThreeQuartersOnOneLineBeforeItIsCut) {
    QWidget host;
    ViewEnvironment::setTheme(&host, theme);
    const QString figure = QStringLiteral("1,234,567.8 GB");
    auto* gauge =
        new MonitorRingGauge({QStringLiteral("Disk"), 0.4, figure, QStringLiteral("free"), false}, &host);
    const TavrinTextStyle full = TavrinTextStyle::metricOf(22, TavrinFontWeight::semibold);
    // The room in each case is a multiple of this measured width, so the expected scales hold
    // whatever font the machine supplies.
    const double natural = QFontMetricsF(tavrinFont(gauge, full)).horizontalAdvance(figure);
    // Card padding 16 either side, the 56 ring and 14 after it: the rest is the figure's.
    const auto gaugeFor = [](double room) { return static_cast<int>(std::lround(room)) + 2 * 16 + 56 + 14; };

    struct Case {
        const char* name;
        double room;
        double scale;
        bool cut;
    };
    const Case cases[] = {
        {"fits", natural * 1.2, 1.0, false},
        {"shrinks", natural * 0.87, 0.87, false},
        {"cut", natural * 0.5, 0.75, true},
        // Wide again: back to the full size.
        {"fits again", natural * 1.2, 1.0, false},
    };
    // The cases share one gauge and depend on their order: the last one proves that the size grows
    // back after the cut. Between full size and the floor the scale is room / natural, so 0.87
    // stays 0.87, while 0.5 stops at 0.75 and the rest of the text is cut.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gauge->setGeometry(0, 0, gaugeFor(c.room), 96);
        render(host, gauge->size());
        // An assertion, since the size checks that follow mean nothing if the figure did not get
        // the intended room. The tolerance of 1 covers rounding the gauge to whole pixels.
        ASSERT_NEAR(gauge->figureWidth(), c.room, 1);
        EXPECT_NEAR(gauge->figureTextSize(), full.size * c.scale, full.size * 0.01);
        EXPECT_EQ(gauge->figureShownText() != figure, c.cut) << gauge->figureShownText().toStdString();
        if (c.cut) {
            EXPECT_TRUE(gauge->figureShownText().endsWith(QChar(0x2026)));
        }
    }

    // A new figure is fitted afresh: a short one at the narrow width takes the full size.
    gauge->setGeometry(0, 0, gaugeFor(natural * 0.5), 96);
    render(host, gauge->size());
    gauge->setInputs({QStringLiteral("Disk"), 0.4, QStringLiteral("5 GB"), QStringLiteral("free"), false});
    // There is no render between setInputs() and this check, so the new figure has to be fitted
    // within that call and not at the next paint.
    EXPECT_DOUBLE_EQ(gauge->figureTextSize(), full.size);
    EXPECT_EQ(gauge->figureShownText(), QStringLiteral("5 GB"));
}

TEST_F(MonitorCardsViewTest, LegendBlockAndRateRowWithoutValueOrHistory) {
    QWidget host;
    ViewEnvironment::setTheme(&host, theme);
    auto* block =
        new MonitorLegendItem(MonitorLegendItem::Swatch::block, QStringLiteral("System 12%"), &host);
    block->setGeometry(QRect(QPoint(0, 0), block->sizeHint()));
    const QImage image = render(host, block->sizeHint());
    const QRectF swatch = block->swatchRect();
    const int x = static_cast<int>(swatch.center().x());
    const int top = static_cast<int>(swatch.top());
    // The block covers 1 to 9 of the swatch's height of 10. The row at top is therefore nearly
    // transparent, while top + 2 and top + 8 fall inside the block, close to its two edges.
    EXPECT_LT(colorAt(image, {x, top}).alpha(), 20) << "a point free above the block";
    EXPECT_TRUE(isAccentAt(image, {x, top + 2}, theme, 0.35));
    EXPECT_TRUE(isAccentAt(image, {x, top + 8}, theme, 0.35));

    // Two gaps at once: no value, which shows as a dash, and a history of a single entry, which is
    // too short for a line.
    auto* row = new MonitorRateRow({QStringLiteral("arrow.down"),
                                    QStringLiteral("Download"),
                                    std::nullopt,
                                    {1200},
                                    QStringLiteral("history")},
                                   &host);
    row->setGeometry(0, 30, 268, row->sizeHint().height());
    EXPECT_EQ(row->valueText(), QStringLiteral("\u2014"));
    EXPECT_FALSE(row->showsSparkline());
    // Kept for the comparison after the history has grown. The row must not change height when its
    // sparkline appears, or the rows below it would jump.
    const int heightWithout = row->sizeHint().height();
    row->setInputs({QStringLiteral("arrow.down"),
                    QStringLiteral("Download"),
                    QStringLiteral("1.2 Mbps"),
                    {0, 2400},
                    QStringLiteral("history")});
    EXPECT_TRUE(row->showsSparkline());
    // The sparkline is scaled to the largest rate of the history, here the second of {0, 2400}.
    EXPECT_DOUBLE_EQ(row->sparkline()->maxValue(), 2400);
    EXPECT_EQ(row->sizeHint().height(), heightWithout) << "the hidden sparkline keeps its room";
    EXPECT_EQ(row->sparkline()->height(), 26);
}

TEST_F(MonitorCardsViewTest, ThermalCardAtEachLevel) {
    struct Case {
        MonitorThermal level;
        const char* name;
        QString header;
        QString detail;
        TavrinRGB fill;
        int reached;
    };
    const Case cases[] = {
        {MonitorThermal::normal, "normal", QStringLiteral("Normal"),
         QString::fromStdString(loc("monitor.page.thermal.normalDetail")), theme.success(), 1},
        {MonitorThermal::warm, "warm", QStringLiteral("Warm"),
         QString::fromStdString(loc("monitor.page.thermal.warmDetail")), theme.accent(), 2},
        {MonitorThermal::hot, "hot", QStringLiteral("Hot"),
         QString::fromStdString(loc("monitor.page.thermal.hotDetail")), theme.warning(), 3},
        {MonitorThermal::critical, "critical", QStringLiteral("Critical"),
         QString::fromStdString(loc("monitor.page.thermal.hotDetail")), theme.danger(), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each level. It owns the card, so both go at the end of the round and
        // nothing of the previous level is left in the next image.
        QWidget host;
        ViewEnvironment::setTheme(&host, theme);
        auto* card = new MonitorThermalCard(c.level, &host);
        const QSize size = place(*card, 300);
        const QImage image = render(host, size);
        saveViewImage(image, QStringLiteral("MonitorThermalCard"), QString::fromLatin1(c.name));

        EXPECT_EQ(card->headerText(), c.header);
        EXPECT_EQ(card->detailText(), c.detail);
        EXPECT_EQ(card->stepNames(), (QStringList{QStringLiteral("Normal"), QStringLiteral("Warm"),
                                                  QStringLiteral("Hot"), QStringLiteral("Critical")}));
        const auto capsules = card->capsuleRects();
        // An assertion, because the loop below indexes four capsules.
        ASSERT_EQ(capsules.size(), 4U);
        EXPECT_EQ(capsules[0].height(), 6);
        EXPECT_NEAR(capsules[0].width(), capsules[3].width(), 1) << "the steps share the row";
        for (int i = 0; i < 4; ++i) {
            const QRect capsule = capsules[static_cast<std::size_t>(i)];
            // The track is translucent: it shows over the card just below it.
            const QColor ground = colorAt(image, {capsule.center().x(), capsule.bottom() + 3});
            // Capsules up to the reached one take the level's own colour: warm reaches 2, so 0 and
            // 1 are in the accent. For the others the track is laid over the sampled ground; the
            // factor 1.0 leaves the track's own alpha as it is.
            const QColor expected =
                i < c.reached ? toQColor(c.fill) : composite(ground, toQColor(theme.track()), 1.0);
            const QColor shown = colorAt(image, capsule.center());
            EXPECT_TRUE(colorsClose(shown, expected, 10)) << i << " " << shown.name().toStdString();
        }
        // The card is spoken as one sentence, so the name has to hold caption, header and detail
        // in this order.
        EXPECT_EQ(card->accessibleName(),
                  QStringLiteral("Temperature, ") + c.header + QStringLiteral(", ") + c.detail);
    }
}

TEST_F(MonitorCardsViewTest, StepNamesShrinkToEightyPercentBeforeTheyAreCut) {
    QWidget host;
    ViewEnvironment::setTheme(&host, theme);
    auto* card = new MonitorThermalCard(MonitorThermal::hot, &host);
    render(host, place(*card, 300));
    // At 300 wide the names fit, which fixes the full size of 10 that the narrow card is measured
    // against.
    for (const double size : card->stepNameSizes()) {
        EXPECT_DOUBLE_EQ(size, 10);
    }
    // Too narrow a card: the names shrink, never below 8 points.
    const QImage narrow = render(host, place(*card, 150));
    saveViewImage(narrow, QStringLiteral("MonitorThermalCard"), QStringLiteral("narrow"));
    const auto sizes = card->stepNameSizes();
    // One smaller name is enough, as a short one may still fit at 10. The floor of 8 in the loop
    // below is 80% of 10 and holds for each name.
    EXPECT_TRUE(std::any_of(sizes.begin(), sizes.end(), [](double size) { return size < 10; }));
    for (const double size : sizes) {
        EXPECT_GE(size, 8);
    }
}

// Builds one row's worth of usage. The disk rate defaults to 0 because only the test of the disk
// figures needs it.
ProcessUsage app(std::int32_t id, const char* name, double cpu, std::uint64_t memory, double disk = 0) {
    ProcessUsage u;
    u.id = id;
    u.name = name;
    u.cpuPercent = cpu;
    u.memoryBytes = memory;
    u.diskBytesPerSecond = disk;
    return u;
}

TEST_F(MonitorCardsViewTest, AppsCardEmptyListsSayMeasuringOrDiskIdle) {
    // Declared before host, so it is destroyed after it: the card holds a pointer to the workspace
    // and is deleted along with the host.
    platform::testing::FakeWorkspace workspace;
    QWidget host;
    ViewEnvironment::setTheme(&host, theme);
    // The first flag after the rows separates the two empty states. While it is false the card is
    // measuring; once it is true, an empty list under disk means that no application uses the
    // disk.
    auto* card = new MonitorAppsCard({MonitorFocus::cpu, {}, false, false}, &workspace, &host);
    place(*card, 560);
    QImage image = render(host, card->size());
    saveViewImage(image, QStringLiteral("MonitorAppsCard"), QStringLiteral("measuring"));
    EXPECT_EQ(card->emptyText(), QStringLiteral("Measuring…"));
    EXPECT_EQ(card->rowCount(), 0);

    card->setInputs({MonitorFocus::disk, {}, true, false});
    place(*card, 560);
    image = render(host, card->size());
    saveViewImage(image, QStringLiteral("MonitorAppsCard"), QStringLiteral("diskIdle"));
    EXPECT_EQ(card->emptyText(), QString::fromStdString(loc("monitor.page.diskIdle")));
    // The empty text keeps a block of 120 in height, plus the card's padding of 18 above and
    // below.
    EXPECT_GE(card->sizeHint().height(), 120 + 2 * 18);

    // The idle text belongs to disk alone. An empty list under memory still reads as measuring,
    // even with the flag set.
    card->setInputs({MonitorFocus::memory, {}, true, false});
    EXPECT_EQ(card->emptyText(), QStringLiteral("Measuring…"));
}

TEST_F(MonitorCardsViewTest, AppsCardHighlightsOnlyTheFirstBarAndShowsEveryRowGiven) {
    platform::testing::FakeWorkspace workspace;
    QWidget host;
    ViewEnvironment::setTheme(&host, theme);
    const std::vector<ProcessUsage> rows{app(1, "Compiler", 90, 900'000'000),
                                         app(2, "Browser", 30, 2'000'000'000), app(3, "Idle", 0, 1'000)};
    auto* card = new MonitorAppsCard({MonitorFocus::cpu, rows, true, true}, &workspace, &host);
    place(*card, 560);
    const QImage image = render(host, card->size());
    saveViewImage(image, QStringLiteral("MonitorAppsCard"), QStringLiteral("highlighted"));

    ASSERT_EQ(card->rowCount(), 3);
    EXPECT_EQ(card->emptyText(), QString());
    EXPECT_EQ(card->rowName(0), QStringLiteral("Compiler"));
    EXPECT_EQ(card->rowFigure(0), QStringLiteral("90%"));
    EXPECT_EQ(card->rowAccessibleName(1), QStringLiteral("Browser, processor 30%, memory 2.0 GB"));
    // Bars are relative to the largest reading: 90 fills the bar and 30 gives 30 / 90. A reading
    // of 0 still gets 0.03, so the row shows a stub and not an empty track.
    EXPECT_DOUBLE_EQ(card->rowBar(0)->value(), 1.0);
    EXPECT_NEAR(card->rowBar(1)->value(), 1.0 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(card->rowBar(2)->value(), 0.03);
    // The last input flag lets the first bar take the accent; the others keep the secondary
    // colour. With the flag off, as further down, the first bar is secondary too.
    EXPECT_EQ(card->rowBar(0)->overrideColor(), toQColor(theme.accent()));
    EXPECT_EQ(card->rowBar(1)->overrideColor(), toQColor(theme.textSecondary()));
    EXPECT_EQ(card->rowBar(0)->width(), 130);
    EXPECT_FALSE(card->isNarrowHeader());

    // Fewer rows later: the extra ones go.
    card->setInputs({MonitorFocus::cpu, {rows[1]}, true, false});
    EXPECT_EQ(card->rowCount(), 1);
    EXPECT_EQ(card->rowBar(0)->overrideColor(), toQColor(theme.textSecondary()));
}

TEST_F(MonitorCardsViewTest, AppsCardPickerReportsTheChoiceAndTheButtonOpensTheMonitor) {
    platform::testing::FakeWorkspace workspace;
    // The button finds its application by these desktop categories and not by a fixed path, so the
    // entry has to carry them for the click to open anything.
    workspace.categories = {{"/apps/org.example.SystemMonitor.desktop", {"System", "Monitor"}}};
    QWidget host;
    ViewEnvironment::setTheme(&host, theme);
    auto* card =
        new MonitorAppsCard({MonitorFocus::cpu, {app(1, "A", 10, 10)}, true, false}, &workspace, &host);
    place(*card, 560);
    std::vector<MonitorFocus> chosen;
    // The callback writes to chosen by reference, so that vector has to live as long as clicks can
    // arrive. The picker is only asked for its choice; the test does not feed it back through
    // setInputs().
    card->setOnFocusChange([&](MonitorFocus focus) { chosen.push_back(focus); });

    ASSERT_EQ(card->picker()->segmentCount(), 3U);
    EXPECT_EQ(card->picker()->accessibleName(), QStringLiteral("Sort applications by"));
    card->picker()->segmentButton(1)->click();
    EXPECT_EQ(chosen, std::vector<MonitorFocus>{MonitorFocus::memory});

    card->activityMonitorButton()->click();
    EXPECT_EQ(workspace.actions, std::vector<std::string>{"open /apps/org.example.SystemMonitor.desktop"});
    EXPECT_EQ(card->openFailureText(), QString());

    // A click that opens nothing says so, and a later one that works clears it.
    workspace.opens = false;
    // The application is still found but opening it fails. Further down the categories are emptied
    // while opening would work, so that nothing is found: both ways of failing must end in the
    // same message.
    card->activityMonitorButton()->click();
    EXPECT_EQ(card->openFailureText().toStdString(), loc("monitor.page.activityMonitorFailed"));
    workspace.opens = true;
    card->activityMonitorButton()->click();
    EXPECT_EQ(card->openFailureText(), QString());
    workspace.categories.clear();
    card->activityMonitorButton()->click();
    EXPECT_EQ(card->openFailureText().toStdString(), loc("monitor.page.activityMonitorFailed"));
}

TEST_F(MonitorCardsViewTest, AnotherMeasureCrossfadesTheListWhileARerankChangesItAtOnce) {
    platform::testing::FakeWorkspace workspace;
    QWidget host;
    ViewEnvironment::setTheme(&host, theme);
    const std::vector<ProcessUsage> usages{app(1, "Compiler", 90, 900'000'000),
                                           app(2, "Browser", 30, 2'000'000'000)};
    auto* card = new MonitorAppsCard({MonitorFocus::cpu, usages, true, false}, &workspace, &host);
    // The host has to be shown, and its events processed, before the inputs change. The last part
    // of this test shows that an unseen card swaps its rows without a fade.
    host.resize(place(*card, 560));
    host.show();
    QApplication::processEvents();

    // New readings under the same measure: the rows change, nothing fades.
    card->setInputs({MonitorFocus::cpu, {usages[1], usages[0]}, true, false});
    // The order of the rows is the only change here, and the measure stays the same, so the rows
    // must be replaced without starting the clock.
    EXPECT_EQ(card->rowName(0), QStringLiteral("Browser"));
    EXPECT_FALSE(card->isCrossfading());
    EXPECT_FALSE(card->isAnimationTicking());

    // A point of the list between a short name and its bar: bare card.
    const QRect bar(card->rowBar(0)->mapTo(card, QPoint(0, 0)), card->rowBar(0)->size());
    // Taken in the card's coordinates, since the bar sits deeper in the widget tree. The colour is
    // sampled at rest, as a reference for the same point halfway through the fade.
    const QPoint between(bar.left() - 30, bar.center().y());
    const QColor ground = colorAt(render(host, card->size()), between);

    // Another measure: the new rows are in place at once and fade in over the old list fading out.
    card->setInputs({MonitorFocus::memory, {usages[1], usages[0]}, true, false});
    // The incoming list has the new figures before any time has passed; only its opacity is still
    // near 0.
    EXPECT_EQ(card->rowFigure(0), QStringLiteral("2.0 GB"));
    ASSERT_TRUE(card->isCrossfading());
    EXPECT_NEAR(card->incomingOpacity(), 0, 0.01);
    EXPECT_NEAR(card->outgoingOpacity(), 1, 0.01);
    loop.advance(0.08);
    EXPECT_GT(card->incomingOpacity(), 0.05);
    EXPECT_LT(card->incomingOpacity(), 0.95);
    // The two opacities add up to 1 at each moment, so the lists trade places without a dip or a
    // bright spot.
    EXPECT_NEAR(card->outgoingOpacity(), 1 - card->incomingOpacity(), 1e-9);
    const QImage mid = render(host, card->size());
    saveViewImage(mid, QStringLiteral("MonitorAppsCard"), QStringLiteral("crossfade"));
    // The point is bare card in both lists. A background painted with the fading copy would tint
    // it, so it has to keep the colour sampled before the fade.
    EXPECT_TRUE(colorsClose(colorAt(mid, between), ground, 6))
        << "the old list fades without a ground of its own";

    // At rest again: the list draws itself and no frame clock runs.
    loop.advance(2);
    EXPECT_FALSE(card->isCrossfading());
    EXPECT_DOUBLE_EQ(card->incomingOpacity(), 1);
    EXPECT_DOUBLE_EQ(card->outgoingOpacity(), 0);
    EXPECT_FALSE(card->isAnimationTicking());

    // Hidden mid-way, it ends there; under reduced motion, or unseen, nothing fades.
    card->setInputs({MonitorFocus::disk, {}, true, false});
    // The fade must be running here, otherwise hiding the host would prove nothing.
    ASSERT_TRUE(card->isCrossfading());
    host.hide();
    EXPECT_FALSE(card->isCrossfading());
    EXPECT_FALSE(card->isAnimationTicking());
    // The host is hidden at this point, so even a change of measure goes through without a fade.
    card->setInputs({MonitorFocus::cpu, usages, true, false});
    EXPECT_FALSE(card->isCrossfading());
    host.show();
    QApplication::processEvents();
    const Installation reduce = ViewTiming::installReducesMotion([] { return true; });
    // Visible again and with another measure, both of which would start a fade; reduced motion
    // alone prevents it.
    card->setInputs({MonitorFocus::memory, usages, true, false});
    EXPECT_FALSE(card->isCrossfading());
    EXPECT_FALSE(card->isAnimationTicking());
    EXPECT_EQ(card->rowFigure(0), QStringLiteral("900.0 MB"));
}

TEST_F(MonitorCardsViewTest, NarrowAppsCardPutsThePickerUnderTheCaptionLine) {
    QWidget host;
    ViewEnvironment::setTheme(&host, theme);
    // The card accepts a null workspace. The button is laid out all the same, and this test does
    // not click it.
    auto* card = new MonitorAppsCard({MonitorFocus::cpu, {app(1, "Editor", 12, 300'000'000)}, true, false},
                                     nullptr, &host);
    place(*card, 300);
    const QImage image = render(host, card->size());
    saveViewImage(image, QStringLiteral("MonitorAppsCard"), QStringLiteral("narrow"));
    EXPECT_TRUE(card->isNarrowHeader());
    const QRect picker(card->picker()->mapTo(card, QPoint(0, 0)), card->picker()->size());
    const QRect button(card->activityMonitorButton()->mapTo(card, QPoint(0, 0)),
                       card->activityMonitorButton()->size());
    EXPECT_GT(picker.top(), button.bottom()) << "the picker under the caption line";
    // QRect::right() is left + width - 1, so a button flush with the padding of 18 stays one below
    // this limit.
    EXPECT_LE(button.right(), card->width() - 18) << "the button keeps the caption line";
    EXPECT_EQ(card->rowCount(), 1);
    auto* name = card->rowNameView(0);
    // lines() returns the text as it is drawn at that width; a name that was cut would differ from
    // the full one.
    EXPECT_EQ(name->lines(name->width()), QStringList{QStringLiteral("Editor")}) << "a row without its name";
}

// Each row's name and figure are drawn whole where they fit: the figure
// column widens for the widest figure, and a narrow card shortens the bars,
// then drops them, before it cuts a name.
TEST_F(MonitorCardsViewTest, AppsRowsKeepTheirNamesAndFiguresWhole) {
    QWidget host;
    ViewEnvironment::setTheme(&host, theme);
    // Two figures of very different length, so that the column has to widen for the first and the
    // second has to line up with it.
    const std::vector<ProcessUsage> usages{app(1, "Editor", 12, 300'000'000, 104.9e6),
                                           app(2, "Browser", 4, 200'000'000, 3e3)};
    auto* card = new MonitorAppsCard({MonitorFocus::disk, usages, true, false}, nullptr, &host);
    struct Case {
        int width;
        bool bar;
    };
    // From wide to narrow: at 560 and 340 the bars are there, at 300 they are gone. The name and
    // figure checks below stay the same for all three widths, since the bars give way first.
    for (const Case c : {Case{560, true}, Case{340, true}, Case{300, false}}) {
        SCOPED_TRACE(c.width);
        host.resize(place(*card, c.width));
        host.show();
        QApplication::processEvents();
        const QImage image = render(host, card->size());
        saveViewImage(image, QStringLiteral("MonitorAppsCard"), QStringLiteral("figures-%1").arg(c.width));
        ASSERT_EQ(card->rowCount(), 2);
        EXPECT_EQ(card->rowFigure(0).toStdString(), DiskActivity::format(104.9e6));
        // -1 marks that no row has been seen yet; from the second row on, the left edge is
        // compared with the row before.
        int figureLeft = -1;
        for (int row = 0; row < 2; ++row) {
            auto* name = card->rowNameView(row);
            auto* figure = card->rowFigureView(row);
            EXPECT_TRUE(name->isVisibleTo(card));
            EXPECT_EQ(name->lines(name->width()), QStringList{name->text()}) << "the name is cut";
            // The width is compared with the text measured in the view's own font, so a figure
            // that is clipped or squeezed fails whatever font is in use.
            EXPECT_GE(figure->width(), QFontMetricsF(figure->font()).horizontalAdvance(figure->text()))
                << figure->text().toStdString();
            const QRect shown(figure->mapTo(card, QPoint(0, 0)), figure->size());
            EXPECT_LE(shown.right(), card->width() - 18);
            EXPECT_GE(name->mapTo(card, QPoint(name->width(), 0)).x(), name->mapTo(card, QPoint(0, 0)).x());
            if (figureLeft >= 0) {
                EXPECT_EQ(shown.left(), figureLeft) << "the figures share one column";
            }
            figureLeft = shown.left();
            // isVisibleTo() asks whether the bar itself is hidden within the card, independent of
            // the state of the window around it.
            EXPECT_EQ(card->rowBar(row)->isVisibleTo(card), c.bar);
            if (c.bar) {
                const QRect bar(card->rowBar(row)->mapTo(card, QPoint(0, 0)), card->rowBar(row)->size());
                // A bar that is shown lies between the end of the name and the start of the figure
                // and touches neither.
                EXPECT_LT(bar.right(), shown.left());
                EXPECT_GT(bar.left(), name->mapTo(card, QPoint(name->width(), 0)).x());
            }
        }
    }
}

TEST_F(MonitorCardsViewTest, AppsCardHeaderStaysOnOneLineExactlyWhileItsPartsAndSpacingsFit) {
    QWidget host;
    ViewEnvironment::setTheme(&host, theme);
    auto* card = new MonitorAppsCard({MonitorFocus::cpu, {app(1, "Editor", 12, 300'000'000)}, true, false},
                                     nullptr, &host);
    place(*card, 560);
    auto* caption = card->findChild<TavrinEyebrow*>();
    ASSERT_NE(caption, nullptr);
    QWidget* picker = card->picker();
    QWidget* button = card->activityMonitorButton();
    // The limit is worked out from the parts' own size hints and not written as a number, as their
    // widths depend on the font and the texts.
    const auto wide = [](QWidget* widget) { return widget->sizeHint().width(); };
    // Caption, 12, picker, 12, the spacer of 8, 12, button; the card pads 18 either side.
    const int line = wide(caption) + 12 + wide(picker) + 12 + 8 + 12 + wide(button);

    struct Case {
        int width;
        bool narrow;
    };
    // 36 is the padding of both sides. At exactly line + 36 the header still fits on one line, and
    // one pixel less moves the picker below.
    for (const Case c : {Case{line + 36 - 1, true}, Case{line + 36, false}, Case{line + 80, false}}) {
        SCOPED_TRACE(c.width);
        place(*card, c.width);
        render(host, card->size());
        EXPECT_EQ(card->isNarrowHeader(), c.narrow);
        const QRect shownPicker(picker->mapTo(card, QPoint(0, 0)), picker->size());
        const QRect shownButton(button->mapTo(card, QPoint(0, 0)), button->size());
        // The button ends at the right padding in both arrangements; the extra 1 comes from
        // QRect::right() naming the last pixel inside.
        EXPECT_EQ(shownButton.right(), c.width - 18 - 1);
        if (!c.narrow) {
            // The free pixels between two rectangles are left - right - 1. They must cover the
            // spacer of 8 with a spacing of 12 on either side, 32 in all.
            EXPECT_GE(shownButton.left() - shownPicker.right() - 1, 12 + 8 + 12);
        }
    }
    // However narrow, the caption line keeps its spacer and spacings.
    EXPECT_GE(card->minimumSizeHint().width(), wide(caption) + 12 + 8 + 12 + wide(button) + 36);
}

TEST_F(MonitorCardsViewTest, ScreenReadersHearEachCardAndRowAsOneElement) {
    platform::testing::FakeWorkspace workspace;
    QWidget host;
    ViewEnvironment::setTheme(&host, theme);
    // The cards are created without a parent. Adding them to this layout makes them children of
    // host, which then deletes them.
    auto* column = new QVBoxLayout(&host);
    auto* gauge = new MonitorRingGauge(
        {QStringLiteral("Memory"), 0.61, QStringLiteral("61%"), QStringLiteral("9.8 GB of 16.0 GB"), false});
    auto* thermal = new MonitorThermalCard(MonitorThermal::hot);
    auto* rate = new MonitorRateRow({QStringLiteral("arrow.down"),
                                     QStringLiteral("Download"),
                                     QStringLiteral("1.2 Mbps"),
                                     {0, 2400},
                                     QStringLiteral("Download rate, recent history")});
    auto* apps = new MonitorAppsCard({MonitorFocus::cpu, {app(1, "Editor", 12, 300'000'000)}, true, false},
                                     &workspace);
    // The list type is spelled out because the four pointers have different classes and no common
    // type could be deduced.
    for (QWidget* card : std::initializer_list<QWidget*>{gauge, thermal, rate, apps}) {
        column->addWidget(card);
    }
    host.resize(600, 900);
    host.show();
    QApplication::processEvents();

    const QString hotDetail = QString::fromStdString(loc("monitor.page.thermal.hotDetail"));
    EXPECT_EQ(readAloudLine(gauge), "Memory, 61%, 9.8 GB of 16.0 GB");
    EXPECT_EQ(readAloudLine(thermal), "Temperature, Hot, " + hotDetail.toStdString());
    // The row gives two entries, parted by the bar: the reading, and the description of its
    // sparkline.
    EXPECT_EQ(readAloudLine(rate), "Download, 1.2 Mbps | Download rate, recent history");
    const QStringList appsRead = readAloud(apps);
    const QString row = QStringLiteral("Editor, processor 12%, memory 300.0 MB");
    // The row must be read once as a whole; the loop below makes sure that its name and figure are
    // not read again as separate entries.
    EXPECT_EQ(appsRead.count(row), 1) << readAloudLine(apps);
    for (const auto& part : {QStringLiteral("Editor"), QStringLiteral("12%")}) {
        EXPECT_FALSE(appsRead.contains(part)) << part.toStdString() << " read apart";
    }
    EXPECT_EQ(appsRead.count(QString::fromStdString(loc("monitor.page.privacy"))), 1);

    // A new reading renames the element; it stays one.
    gauge->setInputs(
        {QStringLiteral("Memory"), 0.7, QStringLiteral("70%"), QStringLiteral("11 GB of 16.0 GB"), false});
    // The spoken line follows the new inputs at once and still holds a single entry, so the old
    // reading does not linger beside it.
    EXPECT_EQ(readAloudLine(gauge), "Memory, 70%, 11 GB of 16.0 GB");

    // The decoration inside says nothing of its own, wherever a tool reaches it from.
    std::vector<QWidget*> decoration = thermal->stepNameViews();
    decoration.push_back(thermal->levelBar());
    decoration.push_back(apps->rowIcon(0));
    decoration.push_back(apps->rowBar(0));
    // These pieces repeat what the names of their card or row already say, so each has to be
    // hidden and nameless when a tool asks for it directly. The class name tells which one failed.
    for (QWidget* piece : decoration) {
        EXPECT_TRUE(isHiddenFromAccessibility(piece)) << piece->metaObject()->className();
    }
}

} // namespace
