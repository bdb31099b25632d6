#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/SegmentedControlLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;

// The segmented control's widget apart from the type of the values it
// chooses (TavrinSegmentedControl adds those): a row of segments on a
// rounded track, the chosen one under a raised thumb that slides to a newly
// chosen segment with the standard motion (the short ease under reduce
// motion). Icons swap colour at once; titles fade with the thumb.
//
// One Tab stop for the whole row, like a group of radio buttons: the arrow
// keys choose the neighbouring segment, Space and Enter choose the segment
// under the keyboard. Each segment is an accessible button named by its
// title and marked selected when chosen. Sizes follow the view environment's
// window context and text scale. Main thread only.
class TavrinSegmentedControlView : public QWidget {
    Q_OBJECT

public:
    // What one segment shows.
    struct Content final {
        std::string title;
        std::optional<std::string> systemImage;
        std::optional<std::int64_t> count;
        std::optional<std::string> help;
    };

    // The button of one segment (defined with the control).
    class SegmentButton;

    ~TavrinSegmentedControlView() override;

    std::size_t segmentCount() const { return contents_.size(); }
    // The segment drawn as chosen; none when the selection matches no segment.
    std::optional<std::size_t> selectedIndex() const { return selected_; }
    bool usesMetricFont() const { return usesMetricFont_; }
    bool fillsWidth() const { return fillsWidth_; }
    bool showsTitles() const { return showsTitles_; }

    // Where each segment and the thumb stand at this moment (widget coordinates).
    QRectF trackRect() const;
    QRectF segmentRect(std::size_t index) const;
    std::optional<QRectF> thumbRect() const;
    bool isAnimating() const { return thumb_.isAnimating(); }
    // The segment's button: its tooltip, accessible name and hit area.
    QAbstractButton* segmentButton(std::size_t index) const;
    FrameClock& frameClock() { return frameClock_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    TavrinSegmentedControlView(std::vector<Content> contents, bool usesMetricFont, bool fillsWidth,
                               bool showsTitles, QWidget* parent);

    // Shows `index` as chosen: slid to along the motion when `animated`, at once otherwise.
    void showSelection(std::optional<std::size_t> index, bool animated);
    // The user chose a segment (also the one already chosen): the owner of
    // the values writes its selection.
    virtual void segmentChosen(std::size_t index) = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void choose(std::size_t index);
    void relayout();
    std::vector<double> naturalWidths() const;
    double labelWidth(std::size_t index, bool selected) const;
    SegmentedControlLayout::Geometry geometry() const;
    void paintSegment(QPainter& painter, std::size_t index, const QRectF& rect, const TavrinTheme& theme,
                      double selectedness) const;
    double selectedness(std::size_t index) const;
    void syncButtons();

    std::vector<Content> contents_;
    bool usesMetricFont_;
    bool fillsWidth_;
    bool showsTitles_;
    bool keyboardFocus_ = false;
    std::optional<std::size_t> selected_;
    // The thumb's slide: progress 0 at `thumbFrom_`, 1 at the chosen segment.
    std::optional<std::size_t> previous_;
    std::optional<platform::Rect> thumbFrom_;
    FrameClock frameClock_;
    ControlAnimator thumb_;
    std::vector<SegmentButton*> buttons_;
    platform::Subscription environment_;
};
