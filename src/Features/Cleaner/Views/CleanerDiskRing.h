#pragma once

#include "Features/Cleaner/ViewModels/CleanerDiskRingLayout.h"
#include "Features/Cleaner/ViewModels/CleanerRingInputs.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/CachedPicture.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

class PlainTextBlock;

// The cleaner's disk gauge: a track whose used part splits into three arcs
// (kept, selected, recoverable but not selected), a single progress arc in
// their place while a scan runs, an optional thin inner ring for a share of
// the selection, and a value with a caption in the centre. Changes of the
// arcs, the progress or the share animate with the standard motion (the
// reduced one under reduce motion); at rest no frame clock runs. The caller
// gives it its square frame. Main thread only.
class CleanerDiskRing final : public QWidget {
    Q_OBJECT

public:
    using Inputs = CleanerRingInputs;

    explicit CleanerDiskRing(QWidget* parent = nullptr);
    ~CleanerDiskRing() override;

    const Inputs& inputs() const;
    // The same inputs again change nothing and start no animation.
    void setInputs(Inputs inputs);

    // What is drawn at this moment, the animation's values included.
    CleanerDiskRingLayout::Moment moment() const;
    bool isAnimating() const;
    const FrameClock& frameClock() const { return clock_; }
    PlainTextBlock* valueLabel() const { return value_; }
    PlainTextBlock* captionLabel() const { return caption_; }
    // What assistive tools read as the ring's value: the scan's percentage
    // while one runs, else the value text.
    QString accessibleValue() const;
    // How often the track was painted anew.
    int trackPaintCount() const { return track_.paintCount(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyTheme();
    void layoutTexts();

    Inputs inputs_;
    FrameClock clock_;
    ControlAnimator used_;
    ControlAnimator selected_;
    ControlAnimator unselected_;
    ControlAnimator progress_;
    ControlAnimator scanShare_;
    ControlAnimator share_;
    ControlAnimator innerShown_;
    PlainTextBlock* value_ = nullptr;
    PlainTextBlock* caption_ = nullptr;
    CachedPicture track_;
    platform::Subscription environment_;
};
