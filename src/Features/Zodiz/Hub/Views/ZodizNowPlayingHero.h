#pragma once

#include "Features/Zodiz/Hub/ZodizHubRules.h"
#include "Features/Zodiz/Music/Models/TrackInfo.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QWidget>
#include <optional>
#include <vector>

class AudioMediaServiceProtocol;
class AudioWaveformView;
class PlainTextBlock;
class TavrinContext;
class TavrinEyebrow;
class TavrinIconButton;
class ZodizHubArtwork;
class ZodizHubChip;
class ZodizHeroPlayButton;
class ZodizHubTimeline;

// The large now-playing card that opens the notch module's page in the hub:
// an eyebrow (music, playing, paused or focusing) with the player's name,
// then the cover, titles, progress line and transport of the current track,
// or, with nothing playing, an idle block naming the sources to play from.
// The row picks the largest cover (184, 136 or 104) whose layout fits the
// width offered (the card's width less its padding of 22 on each side). The card is as tall as its content;
// an accent glow sits behind it while a track is shown. Like the home tile it draws with the window theme
// re-accented with the notch theme's vivid accent pair. Outside text is plain. The service, the context and
// the notch theme must outlive the card. Main thread only.
class ZodizNowPlayingHero final : public QWidget {
    Q_OBJECT

public:
    // `zodizTheme` is the theme resolver's published notch theme; of the
    // context only whether a focus session runs is read.
    ZodizNowPlayingHero(AudioMediaServiceProtocol& audio, TavrinContext& context,
                        platform::Published<TavrinTheme>& zodizTheme, QWidget* parent = nullptr);
    ~ZodizNowPlayingHero() override;

    const TavrinTheme& theme() const { return theme_; }
    TavrinEyebrow* eyebrow() const { return eyebrow_; }
    // The player-name chip; hidden without a track or an app name.
    ZodizHubChip* appChip() const { return appChip_; }
    // Whether the accent glow is drawn, and how strongly.
    bool hasGlow() const;
    double glowOpacity() const;

    // The row's layout now; meaningful while a track is shown.
    ZodizHubRules::HeroVariant variant() const { return variant_; }
    // Null while no track is shown (the timeline also without a length).
    QWidget* artwork() const;
    PlainTextBlock* trackTitle() const { return title_; }
    PlainTextBlock* trackArtist() const { return artist_; }
    ZodizHubTimeline* timeline() const { return timeline_; }
    TavrinIconButton* previousButton() const { return previous_; }
    QWidget* playPauseButton() const;
    TavrinIconButton* nextButton() const { return next_; }
    AudioWaveformView* waveform() const { return waveform_; }
    // The play/pause button's symbol and accessible name.
    QString playPauseSymbol() const;
    QString playPauseLabel() const;
    // The idle block and its source chips; null while a track is shown.
    QWidget* idleBlock() const { return idle_; }
    const std::vector<ZodizHubChip*>& sourceChips() const { return sourceChips_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The row's layout for the width the card offers it.
    void applyVariant(double offeredWidth);
    void rebuildMainBlock();
    void refresh();
    void applyTheme();

    AudioMediaServiceProtocol& audio_;
    TavrinContext& context_;
    platform::Published<TavrinTheme>& zodizTheme_;
    TavrinTheme theme_;
    QWidget* page_ = nullptr;
    QWidget* body_ = nullptr;
    TavrinEyebrow* eyebrow_ = nullptr;
    ZodizHubChip* appChip_ = nullptr;
    QWidget* main_ = nullptr;
    QWidget* row_ = nullptr;
    ZodizHubArtwork* artwork_ = nullptr;
    PlainTextBlock* title_ = nullptr;
    PlainTextBlock* artist_ = nullptr;
    ZodizHubTimeline* timeline_ = nullptr;
    TavrinIconButton* previous_ = nullptr;
    ZodizHeroPlayButton* playPause_ = nullptr;
    TavrinIconButton* next_ = nullptr;
    AudioWaveformView* waveform_ = nullptr;
    QWidget* idle_ = nullptr;
    std::vector<ZodizHubChip*> sourceChips_;
    ZodizHubRules::HeroVariant variant_ = ZodizHubRules::heroVariants.front();
    std::optional<TrackInfo> shownTrack_;
    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
};
