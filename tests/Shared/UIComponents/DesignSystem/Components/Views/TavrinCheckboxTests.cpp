/*
 * Checks how the checkbox draws each mark in both shapes, reports clicks and keys, and describes
 * itself to assistive tools. The box runs its action but does not change its own mark; that takes
 * a call to setState, so the tests count action runs and read the mark separately.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"

#include "ControlTestSupport.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/QtTestApp.h"

#include <gtest/gtest.h>

namespace {

using namespace controltest;
using tavrin::testing::saveViewImage;

class TavrinCheckboxTests : public QtFixture {
protected:
    TavrinCheckboxTests() { host.resize(40, 40); }

    // The host owns the box, and each run of its action adds one to taps.
    TavrinCheckbox* make(TavrinCheckbox::Mark mark, bool isSquare = true) {
        return new TavrinCheckbox(
            mark, isSquare, "Select all", [this] { ++taps; }, &host);
    }

    QWidget host;
    int taps = 0;
};

TEST_F(TavrinCheckboxTests, EachMarkAndShapeDraws) {
    using Mark = TavrinCheckbox::Mark;
    struct Case {
        const char* name;
        Mark mark;
        bool isSquare;
    };
    const Case cases[] = {
        {"on-square", Mark::on, true},       {"on-round", Mark::on, false},
        {"mixed-square", Mark::mixed, true}, {"mixed-round", Mark::mixed, false},
        {"off-square", Mark::off, true},     {"off-round", Mark::off, false},
    };
    const TavrinTheme& theme = TavrinTheme::dark();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TavrinCheckbox* box = make(c.mark, c.isSquare);
        EXPECT_EQ(box->size(), QSize(16, 16));
        const QImage picture = renderOn(*box, black);
        saveViewImage(picture, QStringLiteral("TavrinCheckbox"), QString::fromLatin1(c.name));
        // Near a corner: inside the square's small rounding, outside the circle.
        const QPoint nearCorner(1, 1);
        if (c.mark == Mark::off) {
            EXPECT_TRUE(colourAt(picture, {8, 8}, onGround(black, black))) << "empty inside";
            EXPECT_TRUE(colourAt(picture, {8, 0}, onGround(theme.textTertiary(), black), 40)) << "outline";
        } else {
            // Left of the glyph and inside both shapes, so the pixel shows plain accent fill for
            // on and mixed alike.
            EXPECT_TRUE(colourAt(picture, {3, 8}, onGround(theme.accent(), black))) << "fill";
            // The circle has radius 8 around (8, 8), and the middle of pixel (1, 1) is about 9.2
            // away, so only the square covers it.
            EXPECT_EQ(colourAt(picture, nearCorner, onGround(theme.accent(), black), 40), c.isSquare);
        }
        // Removed so that the next case starts with an empty host.
        delete box;
    }
}

TEST_F(TavrinCheckboxTests, TheGlyphTellsMixedFromOn) {
    TavrinCheckbox* on = make(TavrinCheckbox::Mark::on);
    TavrinCheckbox* mixed = make(TavrinCheckbox::Mark::mixed);
    // Both boxes share size, shape and fill, so a difference can only come from the glyph.
    EXPECT_TRUE(tavrin::testing::framesDiffer(renderOn(*on, black), renderOn(*mixed, black), 40));
}

TEST_F(TavrinCheckboxTests, ClickRunsTheActionOnceAndKeepsTheMark) {
    TavrinCheckbox* box = make(TavrinCheckbox::Mark::off);
    clickCentre(*box);
    EXPECT_EQ(taps, 1);
    // The mark is still off after the click: the owner decides what a click means and sets the new
    // mark.
    EXPECT_EQ(box->state(), TavrinCheckbox::Mark::off);
    typeKey(*box, Qt::Key_Space);
    typeKey(*box, Qt::Key_Enter);
    // One click plus Space and Enter makes three runs, one for each input.
    EXPECT_EQ(taps, 3);
    // The host is disabled instead of the box, because Qt passes the disabled state down to child
    // widgets and the box must honour that too.
    host.setEnabled(false);
    clickCentre(*box);
    typeKey(*box, Qt::Key_Space);
    EXPECT_EQ(taps, 3) << "disabled refuses";
}

TEST_F(TavrinCheckboxTests, AccessibleNameAndSelectedTraitByMark) {
    // This constructor takes a bool in place of a mark: true becomes on, and false becomes off, as
    // the last check shows. It has no third value, so mixed needs setState.
    auto* fromBool = new TavrinCheckbox(
        true, false, "Task done", [] {}, &host);
    EXPECT_EQ(fromBool->state(), TavrinCheckbox::Mark::on);
    QAccessibleInterface* element = accessible(fromBool);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Task done"));
    EXPECT_TRUE(element->state().selected);
    EXPECT_TRUE(element->text(QAccessible::Value).isEmpty());
    // The same accessible element is asked again after each change, so it has to report the
    // current mark. Mixed counts as neither selected nor checked, just like off.
    for (const auto mark : {TavrinCheckbox::Mark::off, TavrinCheckbox::Mark::mixed}) {
        fromBool->setState(mark);
        EXPECT_FALSE(element->state().selected);
        EXPECT_FALSE(element->state().checked);
    }
    EXPECT_EQ(TavrinCheckbox(false, true, "x", [] {}).state(), TavrinCheckbox::Mark::off);
}

} // namespace
