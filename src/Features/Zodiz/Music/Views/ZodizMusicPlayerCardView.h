#pragma once

#include "Features/Zodiz/Music/ZodizMusicCardRules.h"
#include "Platform/Published.h"

#include <QWidget>
#include <memory>
#include <optional>

class AudioMediaServiceProtocol;
class AudioWaveformView;
class HoverDetectorServiceProtocol;
class MarqueeText;
class MusicPlayerTimelineScrubberView;
class SystemHUDServiceProtocol;
class TavrinEmptyState;
class TavrinEyebrow;
class ZodizMusicCardControls;
class ZodizMusicVolumeBar;

// The music page of the open notch: the published track with its cover (or
// the source app's icon, or the source symbol), the source badge, the
// source and playing state, title and subtitle scrolling when too long, the
// timeline and the controls; with nothing playing, an empty state offering
// to open the streaming player.
//
// Wide from 488 points of `availableWidth` on, narrow below (a smaller
// cover, the source alone in the header, and the volume behind a toggle
// that puts an inline volume row in the timeline's place). It redraws
// whenever one of the three services publishes; it keeps only its two
// flags. Clicking the cover brings the source app forward.
//
// A slider drag (volume or timeline) sets the hover service's
// isDraggingSlider, so the notch stays open, and asks the service to clear
// it 0.3 s after the drag ends: the service keeps that clear, so it happens
// even when the card is gone first. Main thread only; the services must
// outlive the card.
class ZodizMusicPlayerCardView final : public QWidget {
    Q_OBJECT

public:
    using LayoutClass = ZodizMusicCardRules::LayoutClass;

    ZodizMusicPlayerCardView(AudioMediaServiceProtocol& audioService, SystemHUDServiceProtocol& hudService,
                             HoverDetectorServiceProtocol& hoverService, double marqueeHoldDelay,
                             double availableWidth, QWidget* parent = nullptr);
    ~ZodizMusicPlayerCardView() override;

    LayoutClass layoutClass() const;
    double availableWidth() const { return availableWidth_; }
    double marqueeHoldDelay() const { return marqueeHoldDelay_; }

    // What shows now. Pieces of the state not shown are null.
    TavrinEmptyState* emptyState() const { return emptyState_; }
    QWidget* player() const { return player_; }
    QWidget* cover() const;
    // The cover's square in the card, and how much it is zoomed now (1.03
    // under the pointer once the hover has eased in; 1 with reduced motion).
    QRect coverFrame() const;
    double coverZoom() const;
    QWidget* sourceBadge() const;
    TavrinEyebrow* eyebrow() const;
    AudioWaveformView* waveform() const;
    MarqueeText* titleText() const;
    MarqueeText* subtitleText() const;
    MusicPlayerTimelineScrubberView* scrubber() const;
    QWidget* inlineVolume() const;
    // The timeline slot's new content is still fading in.
    bool isSlotFading() const;
    // A new song's cover on its way in: how far it still is from its place
    // (towards the trailing edge) and how opaque it is; the old cover fades
    // out under it. None at rest.
    struct CoverChange {
        double incomingOffset = 0;
        double incomingOpacity = 1;
        friend bool operator==(const CoverChange&, const CoverChange&) = default;
    };
    std::optional<CoverChange> coverChange() const;
    // Some motion of the card is under way, so one of its clocks ticks.
    bool isAnimating() const;
    ZodizMusicCardControls* controls() const;
    // The cover's square as drawn now: artwork, app icon or symbol.
    ZodizMusicCardRules::CoverContent coverContent() const;

    bool showVolumeSliderInline() const { return showVolumeSliderInline_; }
    void setShowVolumeSliderInline(bool show);
    bool isHoveringArtwork() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Fade;
    class Player;

    void refresh();
    void place();

    AudioMediaServiceProtocol& audioService_;
    SystemHUDServiceProtocol& hudService_;
    HoverDetectorServiceProtocol& hoverService_;
    double marqueeHoldDelay_;
    double availableWidth_;
    bool showVolumeSliderInline_ = false;

    TavrinEmptyState* emptyState_ = nullptr;
    QWidget* player_ = nullptr;
    Player* playerView_ = nullptr;
    // The empty state and the player fade in in each other's place.
    std::unique_ptr<Fade> pageFade_;
    platform::SubscriptionSet subscriptions_;
};
