/*
 * Checks the segmented bar and its legend: how parts share the width, how a part keeps one colour
 * in both places, and how hovering a legend row dims the other parts. Bars hang under the
 * fixture's host and are rendered over black, with expected colours taken from the model by
 * segment index. Hovering is simulated by sending enter and leave events to the rows, and the
 * fades move only when the test advances its loop.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentBar.h"

#include "ControlTestSupport.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinSegmentBarModel.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Views/ViewTestTiming.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <vector>

namespace {

using namespace controltest;
using tavrin::testing::opaqueBounds;
using tavrin::testing::saveViewImage;
using Segment = TavrinSegmentBar::Segment;
namespace M = TavrinSegmentBarModel;

// The values add up to 100, so each one is also its share in percent.
std::vector<Segment> cleanup() {
    return {
        {"caches", "Cachés", 50, "5 GB"}, {"logs", "Registros", 30, "3 GB"}, {"other", "Otros", 20, "2 GB"}};
}

// Sends the event straight to the widget, so the test does not depend on a real pointer or on
// where the window lies.
void enter(QWidget& widget) {
    const QPointF centre = QRectF(widget.rect()).center();
    QEnterEvent event(centre, centre, widget.mapToGlobal(centre));
    QApplication::sendEvent(&widget, &event);
}

void leave(QWidget& widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

class TavrinSegmentBarTests : public ViewTimingTest {
protected:
    TavrinSegmentBarTests() { ViewEnvironment::setTheme(&host, theme); }

    TavrinSegmentBar* make(std::vector<Segment> segments, bool legend) {
        auto* bar = new TavrinSegmentBar(std::move(segments), legend, &host);
        // Two gaps of 2 between three parts leave 200 to share, which keeps the widths whole: 100,
        // 60 and 40.
        bar->resize(204, bar->height());
        return bar;
    }

    // The colour drawn at the middle of the bar's piece for `index`.
    static QPoint inPiece(const TavrinSegmentBar& bar, std::size_t index) {
        for (const auto& piece : bar.pieces()) {
            // Matches the index stored in the piece, not its place in the list: once a zero part
            // is left out, the second piece can belong to segment 2. Row 4 is the middle of the
            // strip, which is 8 high.
            if (piece.index == index) {
                return {static_cast<int>(piece.x + piece.width / 2), 4};
            }
        }
        // Lies outside the picture, for a segment that has no piece.
        return {-1, -1};
    }

    QColor expected(std::size_t index, double opacity = 1) const {
        // The opacity multiplies the alpha the colour already has, then the result is laid over
        // black as in the render.
        const TavrinRGB c = M::color(theme, index);
        return onGround(c.withAlpha(c.alpha * opacity), black);
    }

    TavrinTheme theme = TavrinTheme::dark();
    QWidget host;
};

TEST_F(TavrinSegmentBarTests, BarAndLegendAgreeInColourByIndex) {
    TavrinSegmentBar* bar = make(cleanup(), true);
    EXPECT_EQ(bar->legendRowCount(), 3U);
    const QImage picture = renderOn(*bar, black);
    saveViewImage(picture, QStringLiteral("TavrinSegmentBar"), QStringLiteral("legend"),
                  QStringLiteral("dark"));
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(colourAt(picture, inPiece(*bar, i), expected(i)));
        const QRect row = bar->legendRow(i)->geometry();
        // Four in from the row's left edge falls on the colour marker. It is small, so the
        // tolerance is wider than for the bar.
        EXPECT_TRUE(colourAt(picture, {row.left() + 4, row.center().y()}, expected(i), 24));
    }
    // 50 : 30 : 20 of 200 points after the two gaps.
    EXPECT_EQ(bar->pieces(), (std::vector<M::Piece>{{0, 0, 100}, {1, 102, 60}, {2, 164, 40}}));
    // QRect::bottom() is the last row inside the rectangle, so the height is one more, with
    // nothing left over below the legend.
    EXPECT_EQ(bar->height(), static_cast<int>(bar->legendRow(2)->geometry().bottom() + 1));
}

TEST_F(TavrinSegmentBarTests, AZeroPartTakesNoRoomButKeepsItsRowAndColour) {
    auto segments = cleanup();
    segments[1].value = 0;
    TavrinSegmentBar* bar = make(segments, true);
    const QImage picture = renderOn(*bar, black);
    saveViewImage(picture, QStringLiteral("TavrinSegmentBar"), QStringLiteral("zero-between"));
    EXPECT_EQ(bar->pieces().size(), 2U);
    // The last part keeps colour 2 although it is now the second piece; numbering by piece would
    // make it disagree with its legend row.
    EXPECT_TRUE(colourAt(picture, inPiece(*bar, 2), expected(2)));
    const QRect row = bar->legendRow(1)->geometry();
    EXPECT_TRUE(colourAt(picture, {row.left() + 4, row.center().y()}, expected(1), 24));

    // Nothing above zero, or nothing at all: an empty strip 8 points high.
    for (auto none :
         {std::vector<Segment>{{"a", "A", 0, "0"}, {"b", "B", -3, "-"}}, std::vector<Segment>{}}) {
        TavrinSegmentBar* empty = make(none, true);
        const QImage strip = tavrin::testing::renderWidget(*empty);
        // Looks at the top 8 rows only, as the legend below still paints its rows when no part has
        // a positive value.
        EXPECT_TRUE(opaqueBounds(strip.copy(0, 0, strip.width(), 8)).isEmpty());
        EXPECT_EQ(empty->legendRowCount(), none.size());
        delete empty;
    }
    EXPECT_EQ(make({}, true)->height(), 8);
}

TEST_F(TavrinSegmentBarTests, HoveringALegendRowDimsTheOtherSegments) {
    TavrinSegmentBar* bar = make(cleanup(), true);
    host.show();
    QWidget* logs = bar->legendRow(1);
    enter(*logs);
    EXPECT_EQ(bar->highlighted(), std::string("logs"));
    EXPECT_TRUE(bar->isAnimating());
    // Stops partway through the fade to prove that the dimming is gradual; the 0.2 seconds added
    // next finish it.
    loop.advance(0.075);
    EXPECT_GT(bar->segmentOpacity(0), 0.3);
    EXPECT_LT(bar->segmentOpacity(0), 1.0);
    loop.advance(0.2);
    EXPECT_DOUBLE_EQ(bar->segmentOpacity(0), 0.3);
    EXPECT_DOUBLE_EQ(bar->segmentOpacity(1), 1.0);
    EXPECT_DOUBLE_EQ(bar->segmentOpacity(2), 0.3);
    const QImage hovered = renderOn(*bar, black);
    saveViewImage(hovered, QStringLiteral("TavrinSegmentBar"), QStringLiteral("hovered"),
                  QStringLiteral("dark"));
    EXPECT_TRUE(colourAt(hovered, inPiece(*bar, 0), expected(0, 0.3)));
    EXPECT_TRUE(colourAt(hovered, inPiece(*bar, 1), expected(1)));
    EXPECT_TRUE(colourAt(hovered, inPiece(*bar, 2), expected(2, 0.3)));
    // The rows themselves do not change.
    const QRect first = bar->legendRow(0)->geometry();
    EXPECT_TRUE(colourAt(hovered, {first.left() + 4, first.center().y()}, expected(0), 24));

    // Straight on to the next row: its enter may come first.
    enter(*bar->legendRow(2));
    // The highlight already belongs to the next row, so a late leave from the old one must not
    // clear it. Leaving clears a highlight only if it is the row's own.
    leave(*logs);
    EXPECT_EQ(bar->highlighted(), std::string("other"));
    leave(*bar->legendRow(2));
    EXPECT_EQ(bar->highlighted(), std::nullopt);
    loop.advance(0.3);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(bar->segmentOpacity(i), 1.0);
    }
    EXPECT_FALSE(bar->isAnimating());
    // A finished fade must leave no timer behind, or an idle bar would keep waking the loop.
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

// A row removed under the pointer never sees its leave, so the bar must let
// go of the highlight itself or the other parts stay dimmed for good.
TEST_F(TavrinSegmentBarTests, AHighlightWhoseRowGoesAwayIsDropped) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*change)(TavrinSegmentBar&);
    };
    const Case cases[] = {
        {"legend hidden", [](TavrinSegmentBar& bar) { bar.setShowsLegend(false); }},
        {"segment dropped",
         [](TavrinSegmentBar& bar) {
             bar.setSegments({cleanup()[0], cleanup()[2]});
         }},
    };
    host.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TavrinSegmentBar* bar = make(cleanup(), true);
        enter(*bar->legendRow(1));
        // Lets the dimming finish first, so the return to full opacity checked below is a real
        // change.
        loop.advance(0.3);
        c.change(*bar);
        EXPECT_EQ(bar->highlighted(), std::nullopt);
        loop.advance(0.3);
        // Counts the segments still present, because one of the two changes leaves two of them.
        for (std::size_t i = 0; i < bar->segments().size(); ++i) {
            EXPECT_DOUBLE_EQ(bar->segmentOpacity(i), 1.0);
        }
        delete bar;
    }

    // A row that is still there keeps its highlight.
    TavrinSegmentBar* bar = make(cleanup(), true);
    enter(*bar->legendRow(1));
    // The row moves from index 1 to 0 and stays highlighted, so the highlight has to be tied to
    // the segment's id and not to its position.
    bar->setSegments({cleanup()[1], cleanup()[2]});
    EXPECT_EQ(bar->highlighted(), std::string("logs"));
}

TEST_F(TavrinSegmentBarTests, LegendTextsShowVerbatimAndReadAsOneElementPerRow) {
    const std::string markup = "<b>Cach&eacute;s</b>";
    TavrinSegmentBar* bar = make({{"caches", markup, 1, "<i>5 GB</i>"}}, true);
    QAccessibleInterface* row = accessible(bar->legendRow(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::StaticText);
    // Label and value are joined by a comma into one name, with the markup and the entity kept as
    // typed.
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("<b>Cach&eacute;s</b>, <i>5 GB</i>"));

    // The painted label is as wide as the markup written out, not as the
    // word it would render to.
    QWidget* legendRow = bar->legendRow(0);
    const QImage picture = tavrin::testing::renderWidget(*legendRow);
    saveViewImage(picture, QStringLiteral("TavrinSegmentBar"), QStringLiteral("markup"));
    const QFont font = tavrinFont(legendRow, M::kLabelStyle);
    const QFontMetricsF metrics(font);
    // Starts at column 16 to leave the colour marker out of the measured width.
    const QRect label = opaqueBounds(picture.copy(16, 0, 100, picture.height()));
    // Rendered as markup, the label would be about as wide as the bare word; the margin of 20 puts
    // the written-out tags clearly beyond that.
    EXPECT_GT(label.width(), metrics.horizontalAdvance(QStringLiteral("Cachés")) + 20);

    // Without a legend the view offers nothing to assistive technologies.
    TavrinSegmentBar* plain = make(cleanup(), false);
    EXPECT_EQ(plain->height(), 8);
    QAccessibleInterface* element = accessible(plain);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->childCount(), 0);
    EXPECT_TRUE(element->state().invisible);
}

} // namespace
