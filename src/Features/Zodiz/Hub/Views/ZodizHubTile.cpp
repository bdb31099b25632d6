/*
 * Builds a hero card with a main block, which is either a small player or an idle message, above a
 * footer with the notch miniature and an edit button. Changes in music and focus lead to refresh,
 * which swaps the main block if the track differs and then updates status, glow, buttons and
 * miniature in place. A theme change goes through applyTheme, which discards the main block first,
 * since its texts fix their colours when made. The player's buttons call the audio service
 * directly, and the result comes back through the same subscriptions.
 */
#include "Features/Zodiz/Hub/Views/ZodizHubTile.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/TavrinContext.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/Zodiz/Hub/Views/ZodizHubPieces.h"
#include "Features/Zodiz/Hub/Views/ZodizHubTimeline.h"
#include "Features/Zodiz/Hub/ZodizHubRules.h"
#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/AudioWaveformView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/RGBAImageQt.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// The rounded ground the notch miniature hangs in.
class ZodizHubPlate final : public QWidget {
    Q_OBJECT

public:
    explicit ZodizHubPlate(QWidget* parent) : QWidget(parent) { setFixedSize(260, 30); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ControlPainting::roundedShape(rect(), 8),
                         toQColor(ViewEnvironment::theme(this).control()));
    }
};

// The line beside the miniature only says what the miniature's own label
// says: assistive tools pass over it.
class ZodizHubCaption final : public PlainTextBlock {
    Q_OBJECT

public:
    ZodizHubCaption(const QString& text, QWidget* parent)
        : PlainTextBlock(text, TavrinTextStyle::callout, {}, parent) {
        installAccessibleInterface<ZodizHubCaption, DecorativeAccessible>();
    }
};

// Empties a layout and deletes its widgets at once. A widget is deleted apart from the item that
// wraps it, whereas a nested layout is its own item: it is emptied first and then freed by the
// shared `delete item`. Deleting the nested layout alone would leave its widgets behind as
// children of the parent widget.
void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            delete widget;
        } else if (QLayout* inner = item->layout()) {
            clearLayout(inner);
        }
        delete item;
    }
}

} // namespace

// The small player of the current track at the top of the tile.
class ZodizHubNowPlaying final : public ZodizHubShadowHost {
    Q_OBJECT

public:
    // Built for one track and one theme: title, artist, cover and duration are fixed here, and
    // later just the playing state changes through setPlaying. The tile makes a new player for a
    // different track.
    ZodizHubNowPlaying(AudioMediaServiceProtocol& audio, const TrackInfo& track, const TavrinTheme& theme,
                       QWidget* parent)
        : ZodizHubShadowHost(parent), audio_(audio) {
        const QColor glow = toQColor(theme.accent());
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(16);
        artwork = new ZodizHubArtwork(track.artwork, 104, 12, ZodizHubArtwork::Placeholder::plain, this);
        row->addWidget(artwork, 0, Qt::AlignTop);
        // The radius repeats the cover's own 12 so that the shadow follows its corners. This base
        // class paints it, because a shadow drawn by the cover would be cut at the cover's frame.
        addShadow(artwork, 12, 0.35, 16, 8);

        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        auto* titles =
            new ZodizHubTitles({qText(track.title), TavrinTextStyle::title2, theme.textPrimary()},
                               {qText(track.artist), TavrinTextStyle::body, theme.textSecondary()}, 2, this);
        title = titles->title();
        artist = titles->artist();
        column->addWidget(titles);
        // `timeline` stays null when the rules refuse the duration, so readers have to check it
        // even while a player exists.
        if (ZodizHubRules::showsTimeline(track.duration)) {
            timeline = new ZodizHubTimeline(audio_, audio_.clock(), track.duration, 3, this);
            column->addWidget(timeline);
        }
        auto* controls = new QHBoxLayout;
        controls->setContentsMargins(0, 0, 0, 0);
        controls->setSpacing(8);
        previous = new TavrinIconButton(
            QStringLiteral("backward.fill"), qText(loc("music.previous")), false, false, std::nullopt,
            std::nullopt, [this] { audio_.previousTrack(); }, this);
        // Title and symbol start empty; setPlaying fills them at the end of the constructor,
        // keeping the choice between play and pause in one place.
        playPause = new TavrinPrimaryButton(
            QString(), QString(), false, false, std::nullopt, [this] { audio_.togglePlayPause(); }, this);
        next = new TavrinIconButton(
            QStringLiteral("forward.fill"), qText(loc("music.next")), false, false, std::nullopt,
            std::nullopt, [this] { audio_.nextTrack(); }, this);
        waveform = new AudioWaveformView(false, this);
        waveform->setFixedSize(24, 16);
        controls->addWidget(previous);
        controls->addWidget(playPause);
        controls->addWidget(next);
        controls->addSpacing(8);
        controls->addStretch(1);
        controls->addWidget(waveform);
        column->addLayout(controls);
        column->addStretch(1);
        row->addLayout(column, 1);
        // Has to be set before setPlaying, which hands this colour to the waveform.
        glow_ = glow;
        setPlaying(audio_.isPlaying().get());
    }

    // Called on every refresh of the tile, also when the state has not changed, so it must remain
    // cheap and repeatable.
    void setPlaying(bool playing) {
        playPause->setTitle(qText(loc(playing ? "music.pause" : "music.play")));
        playPause->setSystemImage(playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"));
        waveform->setState(playing, glow_);
    }

    // The children belong to Qt's parent tree; these pointers let the tile's accessors reach them
    // and are valid as long as this player is.
    ZodizHubArtwork* artwork = nullptr;
    PlainTextBlock* title = nullptr;
    PlainTextBlock* artist = nullptr;
    ZodizHubTimeline* timeline = nullptr;
    TavrinIconButton* previous = nullptr;
    TavrinPrimaryButton* playPause = nullptr;
    TavrinIconButton* next = nullptr;
    AudioWaveformView* waveform = nullptr;

private:
    AudioMediaServiceProtocol& audio_;
    QColor glow_;
};

// The audio service, context and theme publisher are kept as references and must outlive the tile.
// The constructor builds the fixed frame first, then subscribes, and fills the main block last.
ZodizHubTile::ZodizHubTile(AudioMediaServiceProtocol& audio, TavrinContext& context,
                           platform::Published<TavrinTheme>& zodizTheme, TavrinHubTileContext hub,
                           QWidget* parent)
    : QWidget(parent), audio_(audio), context_(context), zodizTheme_(zodizTheme), hub_(std::move(hub)) {
    // Made without a parent because the card receives it further down.
    content_ = new QWidget;
    auto* stack = new QVBoxLayout(content_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    mainBlock_ = new QWidget(content_);
    auto* main = new QVBoxLayout(mainBlock_);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    // The stretch gives the main block all spare height and keeps the footer at the bottom of the
    // card.
    stack->addWidget(mainBlock_, 1);

    footer_ = new QWidget(content_);
    auto* footer = new QHBoxLayout(footer_);
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(10);
    plate_ = new ZodizHubPlate(footer_);
    auto* plate = new QVBoxLayout(plate_);
    plate->setContentsMargins(0, 0, 0, 0);
    preview_ =
        new TavrinZodizPreview(previewStatus(audio_, context_), qText(loc("hub.zodiz.preview")), plate_);
    // Aligned to the top edge of the plate, so the miniature hangs from it as if from the top of a
    // screen.
    plate->addWidget(preview_, 0, Qt::AlignHCenter | Qt::AlignTop);
    caption_ = new ZodizHubCaption(qText(loc("hub.zodiz.preview.caption")), footer_);
    caption_->setLineLimit(1);
    editButton_ = new TavrinTextButton(qText(loc("zodiz.edit.button")), false, [this] { openPage(); });
    editButton_->setParent(footer_);
    footer->addWidget(plate_);
    footer->addWidget(caption_);
    footer->addSpacing(8);
    footer->addStretch(1);
    footer->addWidget(editButton_);
    stack->addWidget(footer_);
    // The caption's visibility depends on the footer's width, which a layout can change without
    // resizing the tile itself, so the footer's own resize events are watched.
    footer_->installEventFilter(this);

    TavrinModuleCard::Options options;
    options.isHero = true;
    options.openLabel = qText(ZodizHubRules::openLabel());
    options.onOpen = [this] { openPage(); };
    card_ = new TavrinModuleCard(qText(TavrinModuleManifest::manifest(TavrinModuleID::zodiz).symbol),
                                 qText(loc("module.zodiz")), std::move(options), content_, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card_);

    zodizHubWatch(
        this, audio_, context_, zodizTheme_, subscriptions_, environment_, [this] { refresh(); },
        [this] { applyTheme(); });
    // The focus preview in the footer also counts down.
    subscriptions_.add(context_.focusClock.subscribeChanges([this](const auto&) { refresh(); }));
    // Comes last because it touches the card, caption and miniature, and it is what first builds
    // the main block and fills in the status.
    applyTheme();
}

ZodizHubTile::~ZodizHubTile() = default;

QString ZodizHubTile::status(AudioMediaServiceProtocol& audio) {
    return qText(ZodizHubRules::status(audio));
}

// Turns the rules' plain state into the miniature's own type. It is static and takes its sources
// as arguments, so the constructor can call it before the miniature exists.
TavrinZodizPreview::Status ZodizHubTile::previewStatus(AudioMediaServiceProtocol& audio,
                                                       const TavrinContext& context) {
    const ZodizHubRules::PreviewState state = ZodizHubRules::previewStatus(audio, context);
    switch (state.kind) {
    case TavrinZodizPreviewLayout::Kind::focus:
        return TavrinZodizPreview::Status::focus(state.progress, qText(state.time), state.isRest);
    case TavrinZodizPreviewLayout::Kind::music:
        return TavrinZodizPreview::Status::music(toQImage(state.artwork), state.isPlaying);
    case TavrinZodizPreviewLayout::Kind::idle:
        // Idle leaves the switch and shares the return below, which also covers a kind outside the
        // listed ones.
        break;
    }
    return TavrinZodizPreview::Status::idle();
}

// This accessor and those below give null while the idle block is shown. Their widgets are deleted
// with the player at the next change of track or theme, so callers should ask again instead of
// keeping the pointer.
PlainTextBlock* ZodizHubTile::trackTitle() const {
    return nowPlaying_ != nullptr ? nowPlaying_->title : nullptr;
}
PlainTextBlock* ZodizHubTile::trackArtist() const {
    return nowPlaying_ != nullptr ? nowPlaying_->artist : nullptr;
}
ZodizHubTimeline* ZodizHubTile::timeline() const {
    return nowPlaying_ != nullptr ? nowPlaying_->timeline : nullptr;
}
TavrinIconButton* ZodizHubTile::previousButton() const {
    return nowPlaying_ != nullptr ? nowPlaying_->previous : nullptr;
}
TavrinPrimaryButton* ZodizHubTile::playPauseButton() const {
    return nowPlaying_ != nullptr ? nowPlaying_->playPause : nullptr;
}
TavrinIconButton* ZodizHubTile::nextButton() const {
    return nowPlaying_ != nullptr ? nowPlaying_->next : nullptr;
}
AudioWaveformView* ZodizHubTile::waveform() const {
    return nowPlaying_ != nullptr ? nowPlaying_->waveform : nullptr;
}
QWidget* ZodizHubTile::artwork() const {
    return nowPlaying_ != nullptr ? nowPlaying_->artwork : nullptr;
}

QSize ZodizHubTile::sizeHint() const {
    // The card may ask for more, but the hint never drops under 560 by 300: a card wanting 600 by
    // 250 yields 600 by 300.
    return card_->sizeHint().expandedTo(QSize(560, 300));
}

bool ZodizHubTile::eventFilter(QObject* watched, QEvent* event) {
    if (watched == footer_ && event->type() == QEvent::Resize) {
        fitCaption();
    }
    // The event is passed on, so the footer still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void ZodizHubTile::applyTheme() {
    const TavrinTheme& zodiz = zodizTheme_.get();
    // Takes the theme the tile inherits and replaces just its accent pair with the module's
    // colours. It is computed afresh each time, as either source may have changed.
    theme_ = ViewEnvironment::theme(this).withAccent(zodiz.accentVivid, zodiz.accentVividEnd);
    ViewEnvironment::setTheme(card_, theme_);
    caption_->setColor(theme_.textTertiary());
    // The blocks take their colours when they are made.
    shownTrack_.reset();
    // Clearing both pointers is what forces the rebuild: rebuildMainBlock would otherwise see the
    // same track and keep the block in its old colours. The old widgets are still in the layout
    // and are deleted there.
    nowPlaying_ = nullptr;
    idle_ = nullptr;
    rebuildMainBlock();
    // Finds the block already built and so just brings the card's status, glow and miniature up to
    // date with the new accent.
    refresh();
}

void ZodizHubTile::rebuildMainBlock() {
    const std::optional<TrackInfo>& track = audio_.currentTrack().get();
    // The test for an existing block matters on the first run without music: the shown and current
    // tracks are then both empty and compare as equal, yet nothing has been built.
    if (zodizHubSameTrack(shownTrack_, track) && (nowPlaying_ != nullptr || idle_ != nullptr)) {
        return;
    }
    // Stores a copy, because `track` refers to the service's live value and could not serve as the
    // old side of the next comparison.
    shownTrack_ = track;
    // Both pointers are dropped before clearLayout deletes what they refer to, so the accessors
    // cannot hand out a dead widget.
    nowPlaying_ = nullptr;
    idle_ = nullptr;
    auto* layout = static_cast<QVBoxLayout*>(mainBlock_->layout());
    // Removes the stretches along with the widgets; otherwise each rebuild would add more of them
    // and push the new block out of place.
    clearLayout(layout);
    if (track.has_value()) {
        nowPlaying_ = new ZodizHubNowPlaying(audio_, *track, theme_, mainBlock_);
        layout->addWidget(nowPlaying_);
        layout->addStretch(1);
        // Made after the tile may be on screen: show it now, not on the next turn.
        nowPlaying_->show();
        return;
    }
    idle_ = new QWidget(mainBlock_);
    auto* row = new QHBoxLayout(idle_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new ZodizHubSymbolPlate(QStringLiteral("music.note"), 56, 12, 22, idle_));
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(3);
    texts->addWidget(new PlainTextBlock(qText(loc("hub.zodiz.idle.title")), TavrinTextStyle::title2,
                                        theme_.textPrimary(), idle_));
    texts->addWidget(new PlainTextBlock(qText(loc("hub.zodiz.idle.detail")), TavrinTextStyle::callout,
                                        theme_.textSecondary(), idle_));
    row->addLayout(texts, 1);
    // Equal stretches above and below centre the idle block vertically, while the player keeps to
    // the top with a single stretch under it.
    layout->addStretch(1);
    layout->addWidget(idle_);
    layout->addStretch(1);
    idle_->show();
}

// Reads everything again from the services instead of taking the changed value, so one handler
// serves all subscriptions and running it twice does no harm. The focus clock also ends up here,
// which is why the main block is kept when the track is the same.
void ZodizHubTile::refresh() {
    rebuildMainBlock();
    const bool hasTrack = audio_.currentTrack().get().has_value();
    const bool playing = audio_.isPlaying().get();
    card_->setStatus(status(audio_));
    card_->setLive(TavrinHubLiveRule::zodiz(playing, context_.isFocusSessionRunning.get()));
    // Without a track the glow is removed, even if a focus session makes the card live.
    card_->setGlow(hasTrack ? std::optional<TavrinRGB>(theme_.accent()) : std::nullopt);
    // Checked after the rebuild above, which may just have replaced the player by the idle block.
    if (nowPlaying_ != nullptr) {
        nowPlaying_->setPlaying(playing);
    }
    preview_->setState(previewStatus(audio_, context_));
}

void ZodizHubTile::openPage() {
    // Opening may rebuild the hub page and delete this tile, `hub_` with it,
    // while the call runs: run a copy, and touch nothing of the tile after.
    const std::function<void()> open = hub_.open;
    if (open) {
        open();
    }
}

// Hides the caption entirely when it would not fit on one line. It measures the natural width, not
// the current one, so a hidden caption can return once the footer grows.
void ZodizHubTile::fitCaption() {
    const QMargins margins = footer_->layout()->contentsMargins();
    // The 8 matches the fixed gap added in the constructor, and three layout spacings are reserved
    // as well. With a footer of 600 and a button of 80 this leaves 600 - 260 - 80 - 8 - 30 = 222,
    // so a caption 222 wide is shown and one of 223 is hidden.
    const int spare = footer_->width() - margins.left() - margins.right() - plate_->width() -
                      editButton_->sizeHint().width() - 8 - 3 * footer_->layout()->spacing();
    caption_->setVisible(caption_->naturalWidth() <= spare);
}

#include "ZodizHubTile.moc"
