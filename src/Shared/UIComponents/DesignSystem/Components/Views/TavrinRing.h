#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinRingModel.h"
#include "Shared/UIComponents/Views/CachedPicture.h"

#include <QRegion>
#include <QWidget>

#include <optional>

// The circular progress indicator: a closed track and, over it, an arc from
// twelve o'clock clockwise for the completed fraction, stroked with a
// two-colour conic gradient chosen by the phase and the theme's progress
// style. It fills the space it is given with a centred circle on the shorter
// side. Pure decoration: it shows no text and screen readers skip it, so the
// caller labels the time or percentage beside it. Changes are drawn at once;
// a caller that wants a moving arc animates the progress itself. The track is
// painted once per size and colour and copied under every new arc. The ring
// never draws in its hole: a new arc leaves what sits there (a time) as it
// was drawn, and a repaint of that alone leaves the ring alone. Main thread
// only.
class TavrinRing final : public QWidget {
    Q_OBJECT

public:
    using Phase = TavrinRingPhase;

    TavrinRing(double progress, Phase phase, std::optional<double> lineWidth = std::nullopt,
               QWidget* parent = nullptr);
    ~TavrinRing() override;

    // Kept as given; it is limited only when drawn.
    double progress() const { return progress_; }
    void setProgress(double progress);
    Phase phase() const { return phase_; }
    void setPhase(Phase phase);
    // Absent means the automatic width for the ring's size.
    std::optional<double> lineWidth() const { return lineWidth_; }
    void setLineWidth(std::optional<double> lineWidth);

    // Where the ring sits in the widget as it is now sized.
    TavrinRingModel::Geometry ringGeometry() const;
    // What a change of the ring repaints: the band its track and arc lie in.
    QRegion drawnRegion() const;
    // How often the track was painted anew.
    int trackPaintCount() const { return track_.paintCount(); }
    // How often a repaint drew any part of the ring, and the progress it
    // drew last.
    int drawCount() const { return draws_; }
    std::optional<double> paintedProgress() const { return painted_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double progress_;
    // What the last paint drew.
    std::optional<double> painted_;
    int draws_ = 0;
    Phase phase_;
    std::optional<double> lineWidth_;
    CachedPicture track_;
    platform::Subscription environment_;
};
