#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinZodizPreviewLayout.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <optional>

class AudioWaveformView;
class TavrinRing;

// A small, still picture of the closed notch hanging from the top of the
// screen, in one of three states: music (cover and playing indicator),
// focus (progress ring and clock) or idle (a dim dot). It keeps its own
// size, 28 points high and at least 196 wide, whatever its parent offers;
// only a time text too long for it widens it. The only motion is the playing
// indicator's bars. Assistive technologies see one element named by `label`,
// which the caller has already localized. Main thread only.
class TavrinZodizPreview final : public QWidget {
    Q_OBJECT

public:
    using Kind = TavrinZodizPreviewLayout::Kind;

    struct Status final {
        Kind kind = Kind::idle;
        // music: the cover, none to show the accent gradient.
        std::optional<QImage> artwork;
        bool isPlaying = false;
        // focus: the share of the current block already done, the clock as
        // already formatted, and whether this is a break.
        double progress = 0;
        QString time;
        bool isRest = false;

        static Status music(std::optional<QImage> artwork, bool isPlaying) {
            return {Kind::music, std::move(artwork), isPlaying, 0, {}, false};
        }
        static Status focus(double progress, QString time, bool isRest) {
            return {Kind::focus, std::nullopt, false, progress, std::move(time), isRest};
        }
        static Status idle() { return {}; }
    };

    TavrinZodizPreview(Status state, QString label, QWidget* parent = nullptr);
    ~TavrinZodizPreview() override;

    const Status& state() const { return state_; }
    void setState(Status state);
    QString label() const { return label_; }
    void setLabel(QString label);

    TavrinZodizPreviewLayout::Frames frames() const;
    // The pieces shown now: the ring for focus, the indicator for music.
    TavrinRing* ring() const { return ring_; }
    AudioWaveformView* indicator() const { return indicator_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    Status state_;
    QString label_;
    TavrinRing* ring_ = nullptr;
    AudioWaveformView* indicator_ = nullptr;
    platform::Subscription environment_;
};
