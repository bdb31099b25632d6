#pragma once

#include "Platform/Published.h"

#include <QWidget>
#include <memory>

class AudioMediaServiceProtocol;
class PlainTextBlock;
class PlaybackClock;
class TavrinProgressBar;
class TimelineVisibilityGuard;

// The hub's read-only progress line of the current track: a 4-point bar over
// the elapsed and the total time. It redraws from the playback clock and,
// while it is shown, counts as one visible timeline of the now-playing
// service (through a guard it owns, so a line destroyed while shown is
// counted gone too), which is what keeps the service's ticker running.
// Embedding views make it only for a track with a positive length. The
// service and the clock must outlive it. Main thread only.
class ZodizHubTimeline final : public QWidget {
    Q_OBJECT

public:
    // `spacing` is the gap between the bar and the time row.
    ZodizHubTimeline(AudioMediaServiceProtocol& audio, PlaybackClock& clock, double duration, double spacing,
                     QWidget* parent = nullptr);
    ~ZodizHubTimeline() override;

    double duration() const { return duration_; }
    double fraction() const;
    QString elapsedText() const;
    QString totalText() const;
    // What assistive tools read for the whole line: "Position <elapsed> of <total>".
    QString spokenLabel() const;
    // Whether the service counts this line as visible now.
    bool isCountedVisible() const { return visible_ != nullptr; }
    TavrinProgressBar* bar() const { return bar_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void applyTheme();

    AudioMediaServiceProtocol& audio_;
    PlaybackClock& clock_;
    double duration_;
    TavrinProgressBar* bar_;
    PlainTextBlock* elapsed_;
    PlainTextBlock* total_;
    std::unique_ptr<TimelineVisibilityGuard> visible_;
    platform::Subscription time_;
    platform::Subscription environment_;
};
