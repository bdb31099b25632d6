#pragma once

#include "Core/Modules/TavrinHubTiles.h"
#include "Features/Zodiz/Music/Models/TrackInfo.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinZodizPreview.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QWidget>

class AudioMediaServiceProtocol;
class AudioWaveformView;
class PlainTextBlock;
class TavrinContext;
class TavrinIconButton;
class TavrinModuleCard;
class TavrinPrimaryButton;
class TavrinTextButton;
class ZodizHubNowPlaying;
class ZodizHubTimeline;

// The notch module's tile on the hub's home page: a hero module card with
// the current track as a small player (cover, titles, progress line,
// transport), or an invitation to play something, and under it a live
// miniature of the notch with a button to the module's page. It draws with
// the hub window's theme re-accented with the notch theme's vivid accent
// pair, so its accent follows the cover whenever the notch's does while its
// neutrals stay the window's. Outside text (title, artist, player name) is
// plain text. The service, the context and the notch theme must outlive the
// tile; of `hub` only `open` is used. Main thread only.
class ZodizHubTile final : public QWidget {
    Q_OBJECT

public:
    // `zodizTheme` is the theme resolver's published notch theme.
    ZodizHubTile(AudioMediaServiceProtocol& audio, TavrinContext& context,
                 platform::Published<TavrinTheme>& zodizTheme, TavrinHubTileContext hub,
                 QWidget* parent = nullptr);
    ~ZodizHubTile() override;

    // The card's status text (see ZodizHubRules::status).
    static QString status(AudioMediaServiceProtocol& audio);
    // The miniature's state: a focus clock first, else the music, else idle.
    static TavrinZodizPreview::Status previewStatus(AudioMediaServiceProtocol& audio,
                                                    const TavrinContext& context);

    // The theme everything in the tile draws with.
    const TavrinTheme& theme() const { return theme_; }
    TavrinModuleCard* card() const { return card_; }
    TavrinZodizPreview* preview() const { return preview_; }
    // Hidden when it does not fit beside the miniature.
    PlainTextBlock* caption() const { return caption_; }
    TavrinTextButton* editButton() const { return editButton_; }
    // The idle block; null while a track is shown.
    QWidget* idleBlock() const { return idle_; }

    // The mini player's parts; null while no track is shown (the timeline
    // also for a track without a length).
    PlainTextBlock* trackTitle() const;
    PlainTextBlock* trackArtist() const;
    ZodizHubTimeline* timeline() const;
    TavrinIconButton* previousButton() const;
    TavrinPrimaryButton* playPauseButton() const;
    TavrinIconButton* nextButton() const;
    AudioWaveformView* waveform() const;
    // The cover's frame, placeholder or image.
    QWidget* artwork() const;

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildMainBlock();
    void refresh();
    void applyTheme();
    void fitCaption();
    // The module's page; the tile may be gone when this returns.
    void openPage();

    AudioMediaServiceProtocol& audio_;
    TavrinContext& context_;
    platform::Published<TavrinTheme>& zodizTheme_;
    TavrinHubTileContext hub_;
    TavrinTheme theme_;
    TavrinModuleCard* card_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* mainBlock_ = nullptr;
    ZodizHubNowPlaying* nowPlaying_ = nullptr;
    QWidget* idle_ = nullptr;
    QWidget* footer_ = nullptr;
    QWidget* plate_ = nullptr;
    TavrinZodizPreview* preview_ = nullptr;
    PlainTextBlock* caption_ = nullptr;
    TavrinTextButton* editButton_ = nullptr;
    std::optional<TrackInfo> shownTrack_;
    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
};
