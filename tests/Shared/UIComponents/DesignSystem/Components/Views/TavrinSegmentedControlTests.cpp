/*
 * Checks a segmented control's size, drawing, sliding thumb, input, tooltips and accessibility
 * through its public calls and its rendered pixels. The fixture parents controls to one host
 * widget, so a theme, window context or text scale set on the host reaches them, and make wires
 * their callback to a shared list of reported values. A click or key that chooses a segment
 * changes selection() and adds to that list, while setSelection changes the selection silently.
 * Animation tests step loop by hand, so their order matters: click, advance part of the way,
 * check, then advance to rest.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"

#include "ControlTestSupport.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/ViewRendering.h"
#include "Views/ViewTestTiming.h"

#include <QAbstractButton>
#include <string>
#include <vector>

namespace {

using namespace controltest;
using tavrin::testing::saveViewImage;

// threeRanges offers no segment for year, so selecting year gives a valid value that no segment
// carries.
enum class Range { day, week, month, year };
using Control = TavrinSegmentedControl<Range>;

// The order fixes the indexes the tests use: 0 is day, 1 is week, 2 is month.
std::vector<TavrinSegment<Range>> threeRanges() {
    return {{Range::day, "First"}, {Range::week, "Second"}, {Range::month, "Third"}};
}

// A fresh fixture is built for each test, so neither controls nor reported values carry over from
// one test to the next.
class TavrinSegmentedControlTests : public ViewTimingTest {
protected:
    TavrinSegmentedControlTests() { host.resize(400, 60); }

    // The returned pointer is not the caller's to free: the control is a child of host, which
    // deletes it at the end. A test may still delete it earlier, since Qt then takes it off the
    // host's list of children.
    Control* make(Range selection, std::vector<TavrinSegment<Range>> segments = threeRanges(),
                  bool metric = false, bool fills = false, bool titles = true) {
        auto* control = new Control(selection, std::move(segments), metric, fills, titles, &host);
        // The callback captures the fixture, so a control from make must not outlive it; being a
        // child of host ensures that.
        control->setOnSelectionChange([this](const Range& value) { reported.push_back(value); });
        return control;
    }

    // A point on the thumb (or the bare track) above the title.
    static QPoint aboveTitle(const Control& control, std::size_t index) {
        // Two pixels below the segment's top edge the glyphs have not begun, so the sample is pure
        // fill even at the centre, where the title sits.
        const QRectF r = control.segmentRect(index);
        return {static_cast<int>(r.center().x()), static_cast<int>(r.top()) + 2};
    }

    QWidget host;
    // Holds the values in the order they were reported, from any control built by make in the same
    // test. Repeats are kept, which lets tests tell a value written twice from one written once.
    std::vector<Range> reported;
};

TEST_F(TavrinSegmentedControlTests, HeightFollowsTheWindowContextAndWidthTheSegments) {
    Control* control = make(Range::week);
    // The track is 6 larger than its segments in both directions: 20 + 6 = 26 high here, and 22 +
    // 6 = 28 once the host counts as a window.
    EXPECT_EQ(control->height(), 26);
    EXPECT_DOUBLE_EQ(control->segmentRect(1).height(), 20);
    double segments = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        segments += control->segmentRect(i).width();
    }
    // The segments lie side by side with no gap to account for, so their summed widths plus 6 give
    // the track. The sum is fractional and the widget's width whole, hence the rounding up;
    // rounding down would clip the last segment.
    EXPECT_EQ(control->width(), static_cast<int>(std::ceil(segments + 6)));

    ViewEnvironment::setIsWindow(&host, true);
    EXPECT_EQ(control->height(), 28);
    EXPECT_DOUBLE_EQ(control->segmentRect(1).height(), 22);

    // Larger text widens the segments; the heights stay.
    const int before = control->width();
    ViewEnvironment::setTextScale(&host, 1.3);
    EXPECT_GT(control->width(), before);
    EXPECT_EQ(control->height(), 28);
}

TEST_F(TavrinSegmentedControlTests, FillingRowTakesTheOfferedWidth) {
    Control* control = make(Range::day, threeRanges(), false, true);
    // 306 less the 6 around the segments leaves 300, which three equal segments share as 100 each,
    // whatever the lengths of their titles.
    control->resize(306, control->height());
    EXPECT_EQ(control->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(control->segmentRect(i).width(), 100) << i;
    }
    EXPECT_DOUBLE_EQ(control->trackRect().width(), 306);
}

TEST_F(TavrinSegmentedControlTests, EachSelectionDrawsTheThumbUnderItsSegment) {
    // An empty thumb means that no segment is selected, so all three sample points must show the
    // bare track.
    struct Case {
        const char* name;
        const char* look;
        const TavrinTheme* theme;
        TavrinRGB ground;
        Range selection;
        std::optional<std::size_t> thumb;
    };
    const Case cases[] = {
        {"first", "selected", &TavrinTheme::dark(), black, Range::day, 0},
        {"second", "selected", &TavrinTheme::dark(), black, Range::week, 1},
        {"second", "selected-light", &TavrinTheme::light(), white, Range::week, 1},
        {"none", "selected", &TavrinTheme::dark(), black, Range::year, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "-" + c.look);
        // The theme goes on the host before the control is made, so the control is drawn with it
        // from its first picture.
        ViewEnvironment::setTheme(&host, *c.theme);
        Control* control = make(c.selection);
        EXPECT_EQ(control->selectedIndex(), c.thumb);
        const QImage picture = renderOn(*control, c.ground);
        saveViewImage(picture, QStringLiteral("TavrinSegmentedControl"), QString::fromLatin1(c.name),
                      QString::fromLatin1(c.look));
        // The colours are translucent layers, so the expected thumb is built in drawing order:
        // control over the ground for the track, then controlOn over that. Leaving out the track
        // layer would give a different colour.
        const QColor thumb =
            onGround(c.theme->controlOn().composited(c.theme->control().composited(c.ground)), c.ground);
        const QColor track = onGround(c.theme->control(), c.ground);
        for (std::size_t i = 0; i < 3; ++i) {
            // Comparing an empty optional with an index is false for any index, so the year case
            // expects the track colour three times without a branch of its own.
            EXPECT_TRUE(colourAt(picture, aboveTitle(*control, i), c.thumb == i ? thumb : track)) << i;
        }
        delete control;
    }
}

TEST_F(TavrinSegmentedControlTests, ClickSlidesTheThumbAndWritesTheValue) {
    Control* control = make(Range::day);
    host.show();
    // Taken before the click as the thumb's starting place; the check in mid-slide needs both ends
    // to show that the thumb lies strictly between them.
    const QRectF first = control->segmentRect(0);
    clickAt(*control, control->segmentRect(2).center().toPoint());
    // The value and the report are there at once, before any time has been stepped; only the thumb
    // lags behind.
    EXPECT_EQ(control->selection(), Range::month);
    EXPECT_EQ(reported, std::vector<Range>{Range::month});
    EXPECT_TRUE(control->isAnimating());

    loop.advance(0.05);
    const QRectF target = control->segmentRect(2);
    // Stops the test if there is no thumb, because the lines below dereference the optional.
    ASSERT_TRUE(control->thumbRect().has_value());
    EXPECT_GT(control->thumbRect()->x(), first.x());
    EXPECT_LT(control->thumbRect()->x(), target.x());
    saveViewImage(renderOn(*control, black), QStringLiteral("TavrinSegmentedControl"),
                  QStringLiteral("sliding"));
    // This makes 0.17 in all. The reduced-motion ease is already over at 0.16, so still moving
    // here shows that the spring is in use.
    loop.advance(0.12);
    EXPECT_TRUE(control->isAnimating()) << "the spring outlasts the short ease";
    loop.advance(1.0);
    EXPECT_FALSE(control->isAnimating());
    // A clock left ticking after the thumb has come to rest would keep asking for frames with
    // nothing to move.
    EXPECT_FALSE(control->frameClock().isTicking());
    EXPECT_EQ(*control->thumbRect(), control->segmentRect(2));

    // Choosing the chosen segment writes its value again.
    clickAt(*control, control->segmentRect(2).center().toPoint());
    EXPECT_EQ(reported, (std::vector<Range>{Range::month, Range::month}));
}

TEST_F(TavrinSegmentedControlTests, ReduceMotionMovesWithTheShortEase) {
    Control* control = make(Range::day);
    // Set before the click, so it is in force when the slide begins. The object stays in scope
    // until the test ends.
    ReduceMotionSetting reduceMotion(true);
    clickAt(*control, control->segmentRect(1).center().toPoint());
    loop.advance(0.1);
    EXPECT_TRUE(control->isAnimating());
    // The two steps bracket the ease: it still runs at 0.1 and is over by 0.16, with the thumb
    // exactly on its segment.
    loop.advance(0.06);
    EXPECT_FALSE(control->isAnimating());
    EXPECT_EQ(*control->thumbRect(), control->segmentRect(1));
}

TEST_F(TavrinSegmentedControlTests, IconsSwapColourAtOnceWhileTheThumbSlides) {
    const std::vector<TavrinSegment<Range>> icons{{Range::day, "List", std::string("list.bullet")},
                                                  {Range::week, "Grid", std::string("square.grid.2x2")}};
    // The brightest pixel of a segment's icon stands for the icon's ink.
    const auto brightest = [](Control& control, std::size_t index) {
        const QImage picture = renderOn(control, black);
        const QRectF r = control.segmentRect(index);
        QColor best(0, 0, 0);
        for (int x = static_cast<int>(r.left()) + 10; x < static_cast<int>(r.left()) + 21; ++x) {
            for (int y = static_cast<int>(r.top()); y < static_cast<int>(r.bottom()); ++y) {
                const QColor c = tavrin::testing::colorAt(picture, {x, y});
                if (c.lightness() > best.lightness()) {
                    best = c;
                }
            }
        }
        return best;
    };
    // Two controls at rest serve as references, one for the colours before the click and one for
    // those after it. The third is the one that slides.
    Control* before = make(Range::day, icons);
    Control* after = make(Range::week, icons);
    Control* control = make(Range::day, icons);
    clickAt(*control, control->segmentRect(1).center().toPoint());
    loop.advance(0.02);
    // Without this check, a slide that had already ended would pass the comparison below and prove
    // nothing.
    ASSERT_TRUE(control->isAnimating());
    saveViewImage(renderOn(*control, black), QStringLiteral("TavrinSegmentedControl"),
                  QStringLiteral("icons"), QStringLiteral("sliding"));
    // Early in the slide each icon already wears its final ink, not one on the way.
    for (std::size_t i = 0; i < 2; ++i) {
        const QColor now = brightest(*control, i);
        // Compares distances instead of asking for equal colours, since the moving thumb changes
        // the fill behind the antialiased icon. An ink that faded gradually would still be nearer
        // to the old colour this early.
        EXPECT_LT(colourDistance(now, brightest(*after, i)), colourDistance(now, brightest(*before, i)))
            << i << " " << now.name().toStdString();
    }
}

TEST_F(TavrinSegmentedControlTests, ArrowsSpaceAndEnterChooseFromTheKeyboard) {
    Control* control = make(Range::week);
    // The control takes the keyboard focus for the whole row, and its buttons refuse it; otherwise
    // Tab would stop at each segment.
    EXPECT_EQ(control->focusPolicy(), Qt::TabFocus);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(control->segmentButton(i)->focusPolicy(), Qt::NoFocus) << "one Tab stop for the row";
    }
    typeKey(*control, Qt::Key_Right);
    EXPECT_EQ(control->selection(), Range::month);
    typeKey(*control, Qt::Key_Right);
    EXPECT_EQ(control->selection(), Range::month) << "stays at the end";
    typeKey(*control, Qt::Key_Left);
    typeKey(*control, Qt::Key_Left);
    EXPECT_EQ(control->selection(), Range::day);
    typeKey(*control, Qt::Key_Space);
    typeKey(*control, Qt::Key_Return);
    // Six keys give five reports: the second Right, at the last segment, moves nothing and writes
    // nothing, while Space and Return write day again although it is already chosen.
    EXPECT_EQ(reported, (std::vector<Range>{Range::month, Range::week, Range::day, Range::day, Range::day}));

    // From a selection no segment carries, Space takes the first.
    control->setSelection(Range::year);
    EXPECT_EQ(control->selectedIndex(), std::nullopt);
    typeKey(*control, Qt::Key_Space);
    EXPECT_EQ(control->selection(), Range::day);
}

TEST_F(TavrinSegmentedControlTests, DisabledRefusesClicksAndKeys) {
    Control* control = make(Range::day);
    // Disabling the host disables its children in Qt, so this covers a control switched off by its
    // surroundings and not by a call of its own.
    host.setEnabled(false);
    clickAt(*control, control->segmentRect(2).center().toPoint());
    typeKey(*control, Qt::Key_Right);
    EXPECT_EQ(control->selection(), Range::day);
    EXPECT_TRUE(reported.empty());
}

TEST_F(TavrinSegmentedControlTests, CallersSelectionShowsAtOnce) {
    Control* control = make(Range::day);
    control->setSelection(Range::month);
    // A selection set by the caller skips the slide, unlike a click, so the thumb is in place with
    // no time stepped.
    EXPECT_FALSE(control->isAnimating());
    EXPECT_EQ(control->selectedIndex(), 2U);
    EXPECT_TRUE(reported.empty());
}

TEST_F(TavrinSegmentedControlTests, TooltipsAndAccessibleSegments) {
    // With titles off, the tooltip gives the words: the segment's own help text where there is
    // one, as for Grid, otherwise its title.
    Control* iconsOnly = make(
        Range::day,
        {{Range::day, "List", std::string("list.bullet")},
         {Range::week, "Grid", std::string("square.grid.2x2"), std::nullopt, std::string("Show as grid")},
         {Range::month, "Text only", std::nullopt, 4}},
        false, false, false);
    EXPECT_EQ(iconsOnly->segmentButton(0)->toolTip(), QStringLiteral("List"));
    EXPECT_EQ(iconsOnly->segmentButton(1)->toolTip(), QStringLiteral("Show as grid"));
    EXPECT_EQ(iconsOnly->segmentButton(2)->toolTip(), QStringLiteral("Text only"));
    Control* outside = make(Range::day, {{Range::day, "<b>Mine</b> & yours", std::string("list.bullet")}},
                            false, false, false);
    // Qt shows a tooltip that looks like markup as rich text, which would swallow the tags. The
    // comparison is therefore with the text as the reader sees it, not with the stored string.
    EXPECT_EQ(tavrin::testing::toolTipAsShown(outside->segmentButton(0)->toolTip()),
              QStringLiteral("<b>Mine</b> & yours"));
    saveViewImage(renderOn(*iconsOnly, black), QStringLiteral("TavrinSegmentedControl"),
                  QStringLiteral("icons-only"), QStringLiteral("selected"));
    // A segment without a symbol shows its title even so: wider than an icon.
    EXPECT_GT(iconsOnly->segmentRect(2).width(), iconsOnly->segmentRect(0).width() + 20);

    // Built from title and value pairs, without make, so it has no callback and leaves reported
    // alone.
    Control* options = new Control({{"Day", Range::day}, {"Week", Range::week}}, Range::week, &host);
    EXPECT_TRUE(options->segmentButton(0)->toolTip().isEmpty());
    EXPECT_FALSE(options->fillsWidth());
    EXPECT_FALSE(options->usesMetricFont());

    QAccessibleInterface* second = accessible(options->segmentButton(1));
    QAccessibleInterface* first = accessible(options->segmentButton(0));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("Week"));
    EXPECT_TRUE(second->state().selected);
    EXPECT_FALSE(first->state().selected);
    // Pressing through the accessibility interface must choose like a click. The interface fetched
    // earlier then gives the new state, so it reads the control live.
    first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(options->selection(), Range::day);
    EXPECT_TRUE(first->state().selected);
}

TEST_F(TavrinSegmentedControlTests, CountsShowAfterTheTitleInTheirOwnInk) {
    Control* withCount = make(Range::day, {{Range::day, "Items", std::nullopt, 0}, {Range::week, "Items"}});
    saveViewImage(renderOn(*withCount, black), QStringLiteral("TavrinSegmentedControl"),
                  QStringLiteral("count"), QStringLiteral("zero"));
    // The same title is wider by the "0" and its gap; an absent count adds nothing.
    const double selectedTitleOnly = make(Range::day, {{Range::day, "Items"}})->segmentRect(0).width();
    EXPECT_GT(withCount->segmentRect(0).width(), selectedTitleOnly + 5);
}

TEST_F(TavrinSegmentedControlTests, EmptyRowIsTheTrackAlone) {
    Control* control = make(Range::day, {});
    // With no segments only the surrounding 6 is left as width, while the height stays 26. There
    // is nothing to choose, so the row leaves the Tab order and Space reports nothing.
    EXPECT_EQ(control->size(), QSize(6, 26));
    EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
    typeKey(*control, Qt::Key_Space);
    EXPECT_TRUE(reported.empty());
}

} // namespace
