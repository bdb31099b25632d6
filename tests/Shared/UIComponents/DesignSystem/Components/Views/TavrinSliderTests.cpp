#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSlider.h"

#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

using tavrin::testing::qtTestApp;

class TavrinSliderTests : public ::testing::Test {
protected:
    TavrinSliderTests() {
        host.resize(236, 40);
        slider = new TavrinSlider(520, {460, 620, 10}, "Width", &host);
        slider->setGeometry(10, 10, 216, 20);
        slider->setOnValueChange([this](double value) { reported.push_back(value); });
        host.show();
    }

    QApplication& app = qtTestApp();
    QWidget host;
    TavrinSlider* slider = nullptr;
    std::vector<double> reported;
};

// Pressing and dragging reports each step the knob reaches, once, and the
// knob follows the pointer.
TEST_F(TavrinSliderTests, ADragReportsEveryStepItReaches) {
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(108, 10));
    EXPECT_EQ(reported, (std::vector<double>{540}));
    EXPECT_TRUE(slider->isDragging());
    // 2 px is not yet the next step (12.5 px apart); 14 px is.
    QTest::mouseMove(slider, QPoint(110, 10));
    QTest::mouseMove(slider, QPoint(122, 10));
    QTest::mouseMove(slider, QPoint(135, 10));
    QTest::mouseMove(slider, QPoint(400, 10));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(400, 10));
    EXPECT_EQ(reported, (std::vector<double>{540, 550, 560, 620}));
    EXPECT_FALSE(slider->isDragging());
    EXPECT_DOUBLE_EQ(slider->knobCentre().x(), 208);
    // Moving after the release changes nothing.
    QTest::mouseMove(slider, QPoint(20, 10));
    EXPECT_EQ(reported.size(), 4U);

    // A press on the value already shown is a choice too.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(208, 10));
    EXPECT_EQ(reported.back(), 620);
    EXPECT_EQ(reported.size(), 5U);
}

TEST_F(TavrinSliderTests, KeysStepAndTheCallersValueIsNotReported) {
    slider->setValue(545);
    EXPECT_EQ(slider->value(), 545);
    EXPECT_TRUE(reported.empty());
    slider->setFocus(Qt::TabFocusReason);
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_End);
    QTest::keyClick(slider, Qt::Key_Home);
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(reported, (std::vector<double>{550, 620, 460, 460}));

    // Disabled, it takes no input at all.
    slider->setEnabled(false);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(108, 10));
    EXPECT_EQ(reported.size(), 4U);
}

} // namespace
