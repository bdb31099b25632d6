/*
 * Builds the card's controls row and keeps it in step with the audio and HUD services. refresh()
 * reads the services, asks the rules which transport controls the track gets, rebuilds the buttons
 * only when that list changes, gives each one its face and ends in place(), which sets the
 * geometry by hand without a Qt layout. Clicks go straight to a service and change nothing here;
 * the new look arrives with the next refresh(). controls_ and buttons_ run in parallel, index for
 * index, and the layout class given at construction decides which volume widgets exist.
 */
#include "Features/Zodiz/Music/Views/ZodizMusicCardControls.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SystemHUDServiceProtocol.h"
#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"
#include "Features/Zodiz/Music/Views/MusicGlyphButton.h"
#include "Features/Zodiz/Music/Views/ZodizMusicVolumeBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <algorithm>
#include <cmath>

namespace Rules = ZodizMusicCardRules;

namespace {

constexpr double kSpacerMinimum = 6;
constexpr double kToggleSide = 26;
// Mute button, gap and bar make up compactVolumeWidth: 18 + 8 + 84 = 110. place() uses both the
// parts and the sum, so a change to one of them has to be made in the other too.
constexpr double kMuteWidth = 18;
constexpr double kVolumeBarWidth = 84;
constexpr double kVolumeSpacing = 8;

QString text(const char* key) {
    return QString::fromStdString(loc(key));
}

int px(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

ZodizMusicCardControls::ZodizMusicCardControls(AudioMediaServiceProtocol& audioService,
                                               SystemHUDServiceProtocol& hudService,
                                               HoverDetectorServiceProtocol& hoverService, LayoutClass layout,
                                               std::function<void()> onToggleVolume, QWidget* parent)
    : QWidget(parent), audioService_(audioService), hudService_(hudService), hoverService_(hoverService),
      layout_(layout) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Either the toggle or the mute button with its bar is created, and the other pointers stay
    // null. The rest of the class tells the layouts apart by these pointers or by layout_, so the
    // two must agree.
    if (layout_ == LayoutClass::narrow) {
        volumeToggle_ =
            new TavrinIconButton(QStringLiteral("speaker.wave.2.fill"), text("music.volume"), false, false,
                                 std::nullopt, std::nullopt, std::move(onToggleVolume), this);
    } else {
        muteButton_ = new MusicGlyphButton(
            false, {}, text("music.volume"), true, [this] { hudService_.toggleMute(); }, this);
        volumeBar_ = new ZodizMusicVolumeBar(hudService_, hoverService_, this);
    }
    // A change of theme or text scale says nothing about the inline volume, so the toggle's
    // present state is passed back in and stays as it was.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        refresh(volumeToggle_ != nullptr && volumeToggle_->isActive());
    });
    // Runs last because it ends in place(), which uses the volume widgets of the current layout
    // without a null check.
    refresh(false);
}

ZodizMusicCardControls::~ZodizMusicCardControls() = default;

void ZodizMusicCardControls::refresh(bool volumeOpen) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const auto& track = audioService_.currentTrack().get();
    // With no track the list is empty and the transport group disappears, while the volume part of
    // the row stays.
    const auto wanted = track ? Rules::transportControls(*track) : std::vector<TransportControl>{};
    // Keeping the buttons while the list is unchanged lets a play or level update restyle them in
    // place, without replacing a button that is being hovered or pressed.
    if (wanted != controls_ || buttons_.empty()) {
        controls_ = wanted;
        rebuildTransport();
    }
    const bool playing = audioService_.isPlaying().get();
    const float level = hudService_.currentVolume().get();
    const QColor primary = toQColor(theme.textPrimary());
    const QColor tertiary = toQColor(theme.textTertiary());
    // Safe to index buttons_ with i, since rebuildTransport() pushes one button for each entry of
    // controls_ in the same order.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        MusicGlyphButton* button = buttons_[i];
        MusicGlyphButton::Face face;
        switch (controls_[i]) {
        case TransportControl::previous:
        case TransportControl::next:
            face = {controls_[i] == TransportControl::previous ? QStringLiteral("backward.fill")
                                                               : QStringLiteral("forward.fill"),
                    15,
                    TavrinFontWeight::semibold,
                    primary,
                    std::nullopt,
                    30,
                    0};
            break;
        case TransportControl::playPause:
            face = {QString::fromLatin1(Rules::playGlyph(playing)),
                    16,
                    TavrinFontWeight::bold,
                    toQColor(theme.player.buttonInk),
                    toQColor(theme.player.buttonFill),
                    44,
                    Rules::playGlyphOffset(playing)};
            // The button is built with the "play" label, so the spoken name has to follow the
            // state here just as the glyph does.
            button->setLabel(text(playing ? "music.pause" : "music.play"));
            break;
        case TransportControl::shuffle:
        case TransportControl::repeat: {
            const bool on = controls_[i] == TransportControl::shuffle ? audioService_.isShuffled().get()
                                                                      : audioService_.isRepeating().get();
            face = {controls_[i] == TransportControl::shuffle ? QStringLiteral("shuffle")
                                                              : QStringLiteral("repeat"),
                    12,
                    TavrinFontWeight::semibold,
                    on ? toQColor(theme.player.text) : tertiary,
                    std::nullopt,
                    24,
                    0};
            // The checked state comes from the service and not from the click, so it also follows
            // a mode that was switched somewhere else.
            button->setChecked(on);
            break;
        }
        }
        button->setFace(face);
    }
    const QString speaker = QString::fromLatin1(Rules::speakerSymbol(level));
    if (volumeToggle_ != nullptr) {
        volumeToggle_->setSystemImage(speaker);
        // Compared first so that the animated switch starts only on a real change, not on each
        // level or track update that passes through here.
        if (volumeToggle_->isActive() != volumeOpen) {
            volumeToggle_->setActive(volumeOpen, TavrinMotion::standard(ViewTiming::reducesMotion()));
        }
    }
    if (muteButton_ != nullptr) {
        muteButton_->setFace({speaker, 11, TavrinFontWeight::semibold, toQColor(theme.textSecondary()),
                              std::nullopt, kMuteWidth, 0});
    }
    // Runs after the faces are set and the buttons rebuilt, because the layout measures the
    // buttons' current widths.
    place();
}

void ZodizMusicCardControls::rebuildTransport() {
    // A click on one of these buttons calls the service, and a track change published during that
    // call can lead back here. The old buttons are therefore hidden now and deleted from the event
    // loop, once their own handler has returned.
    for (MusicGlyphButton* button : buttons_) {
        button->hide();
        button->deleteLater();
    }
    buttons_.clear();
    for (const TransportControl control : controls_) {
        MusicGlyphButton* button = nullptr;
        switch (control) {
        case TransportControl::shuffle:
            button = new MusicGlyphButton(
                false, {}, text("music.shuffle"), true, [this] { audioService_.toggleShuffle(); }, this);
            button->setCheckable(true);
            break;
        case TransportControl::previous:
            button = new MusicGlyphButton(
                true, {}, text("music.previous"), false, [this] { audioService_.previousTrack(); }, this);
            break;
        case TransportControl::playPause:
            button = new MusicGlyphButton(
                true, {}, text("music.play"), false, [this] { audioService_.togglePlayPause(); }, this);
            break;
        case TransportControl::next:
            button = new MusicGlyphButton(
                true, {}, text("music.next"), false, [this] { audioService_.nextTrack(); }, this);
            break;
        case TransportControl::repeat:
            button = new MusicGlyphButton(
                false, {}, text("music.repeat"), true, [this] { audioService_.toggleRepeat(); }, this);
            button->setCheckable(true);
            break;
        }
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        button->show();
        buttons_.push_back(button);
    }
}

MusicGlyphButton* ZodizMusicCardControls::transportButton(TransportControl control) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i] == control) {
            return buttons_[i];
        }
    }
    // The current track does not offer this control, for example shuffle when the rules leave it
    // out.
    return nullptr;
}

std::vector<MusicGlyphButton*> ZodizMusicCardControls::transportButtons() const {
    return buttons_;
}

QRect ZodizMusicCardControls::compactVolumeRect() const {
    // One test covers both widgets, as the mute button and the bar are created together.
    if (volumeBar_ == nullptr) {
        return {};
    }
    return QRect(muteButton_->geometry().topLeft(), volumeBar_->geometry().bottomRight());
}

QSize ZodizMusicCardControls::sizeHint() const {
    return {320, static_cast<int>(rowHeight)};
}

void ZodizMusicCardControls::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ZodizMusicCardControls::place() {
    const double spacing = Rules::transportSpacing(layout_);
    double groupWidth = 0;
    for (const MusicGlyphButton* button : buttons_) {
        groupWidth += button->width();
    }
    if (!buttons_.empty()) {
        // Gaps lie between buttons, so n buttons have n - 1 of them. The guard keeps an empty list
        // from wrapping the unsigned size() - 1 to a huge number.
        groupWidth += spacing * static_cast<double>(buttons_.size() - 1);
    }
    const double middle = rowHeight / 2;
    double x = 0;
    if (layout_ == LayoutClass::narrow) {
        // The toggle and the clear place of the same width at the other end
        // keep the group centred between two equal spacers.
        volumeToggle_->setGeometry(0, px(middle - kToggleSide / 2), px(kToggleSide), px(kToggleSide));
        // In a row 300 wide with a group of 120, free is 300 - 52 - 120 = 128 and the group starts
        // at 26 + 64 = 90 and ends at 210, 90 from the other edge. In a tight row each spacer
        // stops at 6, so the group does not slide over the toggle.
        const double free = std::max(width() - 2 * kToggleSide - groupWidth, 2 * kSpacerMinimum);
        x = kToggleSide + free / 2;
    }
    for (MusicGlyphButton* button : buttons_) {
        button->move(px(x), px(middle - button->height() / 2.0));
        x += button->width() + spacing;
    }
    if (layout_ == LayoutClass::wide) {
        // At width 400 with a group of 200 this gives max(290, 206) = 290, and the bar runs from
        // 316 to 400. When the row is tighter, the volume keeps 6 points clear of the transport
        // group and gives up its trailing alignment.
        const double volumeX = std::max(width() - compactVolumeWidth, groupWidth + kSpacerMinimum);
        muteButton_->move(px(volumeX), px(middle - muteButton_->height() / 2.0));
        volumeBar_->setGeometry(px(volumeX + kMuteWidth + kVolumeSpacing),
                                px(middle - ZodizMusicVolumeBar::barHeight / 2), px(kVolumeBarWidth),
                                px(ZodizMusicVolumeBar::barHeight));
    }
}
