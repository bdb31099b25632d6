#include "Features/Tray/FileShelf/Views/HorizontalScrollWheelBridge.h"

#include "Features/Tray/FileShelf/Views/MultiFileDragHostView.h"
#include "Support/QtTestApp.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// A 400-point-wide row of 1000 points of cards, with the bridge behind the
// cards and one card's mouse host over part of the row.
struct Row {
    QApplication& app = tavrin::testing::qtTestApp();
    QScrollArea area;
    QWidget* content = new QWidget;
    HorizontalScrollWheelBridge* bridge = new HorizontalScrollWheelBridge(content);
    MultiFileDragHostView* host = new MultiFileDragHostView(content);

    Row() {
        area.setFrameShape(QFrame::NoFrame);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        content->setFixedSize(1000, 110);
        bridge->setGeometry(0, 0, 1000, 110);
        host->setGeometry(10, 0, 116, 110);
        area.setWidget(content);
        area.resize(400, 110);
        area.show();
    }

    int offset() const { return area.horizontalScrollBar()->value(); }
    void setOffset(int value) { area.horizontalScrollBar()->setValue(value); }

    // Sends a wheel event to `target` at `at` (its coordinates); answers
    // whether someone took it.
    static bool wheel(QWidget* target, QPoint at, QPoint angle, QPoint pixels = {}) {
        QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), pixels, angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        event.ignore();
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    }
};

TEST(HorizontalScrollWheelBridgeTest, AVerticalTurnOverTheRowScrollsItSideways) {
    Row row;
    ASSERT_TRUE(row.bridge->isMonitoring());
    ASSERT_EQ(row.bridge->scrollArea(), &row.area);
    row.setOffset(100);
    // Anywhere over the row, the cards included: the bridge sees it first.
    Row::wheel(row.content, {300, 50}, {0, -120});
    EXPECT_EQ(row.offset(), 138);
    Row::wheel(row.host, {50, 50}, {0, 120});
    EXPECT_EQ(row.offset(), 100);
    Row::wheel(row.content, {300, 50}, {0, 0}, {0, -7});
    EXPECT_EQ(row.offset(), 107);
    // Mostly sideways: left to the row.
    QWheelEvent sideways(QPointF(300, 50), QPointF(row.content->mapToGlobal(QPoint(300, 50))), QPoint(-9, 3),
                         QPoint(-18, 6), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    EXPECT_FALSE(row.bridge->processWheel(row.content, sideways));
    EXPECT_EQ(row.offset(), 107);
}

TEST(HorizontalScrollWheelBridgeTest, AtTheEdgesTheBridgeLetsGoAndTheCardStillTakesIt) {
    Row row;
    row.setOffset(0);
    QWheelEvent up(QPointF(300, 50), QPointF(row.content->mapToGlobal(QPoint(300, 50))), {}, {0, 120},
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    EXPECT_FALSE(row.bridge->processWheel(row.content, up));
    // Over a card at the edge, the card's host swallows it without moving.
    EXPECT_TRUE(Row::wheel(row.host, {50, 50}, {0, 120}));
    EXPECT_EQ(row.offset(), 0);
    row.setOffset(600);
    EXPECT_TRUE(Row::wheel(row.host, {50, 50}, {0, -120}));
    EXPECT_EQ(row.offset(), 600);
}

TEST(HorizontalScrollWheelBridgeTest, OtherWindowsAndRowsThatFitAreLeftAlone) {
    Row row;
    row.setOffset(100);
    QWidget elsewhere;
    elsewhere.resize(200, 200);
    elsewhere.show();
    Row::wheel(&elsewhere, {50, 50}, {0, -120});
    EXPECT_EQ(row.offset(), 100);

    row.content->setFixedSize(300, 110);
    row.bridge->setGeometry(0, 0, 300, 110);
    QWheelEvent down(QPointF(100, 50), QPointF(row.content->mapToGlobal(QPoint(100, 50))), {}, {0, -120},
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    EXPECT_FALSE(row.bridge->processWheel(row.content, down));
}

TEST(HorizontalScrollWheelBridgeTest, WatchesExactlyWhileShown) {
    Row row;
    for (int i = 0; i < 3; ++i) {
        row.area.hide();
        EXPECT_FALSE(row.bridge->isMonitoring());
        row.area.show();
        EXPECT_TRUE(row.bridge->isMonitoring());
    }
    row.setOffset(100);
    Row::wheel(row.content, {300, 50}, {0, -120});
    EXPECT_EQ(row.offset(), 138);
    // Gone, it watches nothing: no event reaches a dead filter.
    delete row.bridge;
    row.bridge = nullptr;
    Row::wheel(row.content, {300, 50}, {0, -120});
    EXPECT_EQ(row.offset(), 138);
}

} // namespace
