/*
 * Keeps a permanent header and a replaceable main block in one page card, the block being either
 * the track row or the idle block. A refresh first lets rebuildMainBlock replace the block if the
 * track differs, then updates the eyebrow, chip, play button and waveform in place. A theme change
 * discards the block and goes through the same two steps. Resizing only adjusts the cover's size
 * and the gap of an existing row. Pointers into the block are null whenever their widget is not
 * part of it, and the other methods rely on that.
 */
#include "Features/Zodiz/Hub/Views/ZodizNowPlayingHero.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/TavrinContext.h"
#include "Features/Zodiz/Hub/Views/ZodizHubPieces.h"
#include "Features/Zodiz/Hub/Views/ZodizHubTimeline.h"
#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/AudioWaveformView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

namespace {

// Used both as the card's padding and to work out the width offered to the row, which must agree:
// a card 500 wide offers 500 - 2 * 22 = 456.
constexpr double kPadding = 22;
constexpr double kRadius = 16;

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// Empties a layout and destroys its widgets at once, together with their children. takeAt hands
// over ownership of the item, so each one is deleted here; a nested layout is itself the item, so
// it is emptied first and then deleted.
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

// The round accent play/pause button of the card; only its circle takes clicks.
class ZodizHeroPlayButton final : public QAbstractButton {
    Q_OBJECT

public:
    // The size must stay square, since hitButton derives the circle's radius from the width alone.
    explicit ZodizHeroPlayButton(QWidget* parent) : QAbstractButton(parent) {
        setFixedSize(46, 46);
        setCursor(Qt::PointingHandCursor);
    }

    // Symbol and name tell what a click will do, not the present state: while playing, the button
    // shows and announces pause.
    void setPlaying(bool playing) {
        symbol = playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
        setAccessibleName(qText(loc(playing ? "music.pause" : "music.play")));
        update();
    }

    QString symbol;

protected:
    // Theme and text scale are read at each paint. Only the glyph grows with the text: at a scale
    // of 1.5 it is 27 across, inside a circle that stays 46.
    void paintEvent(QPaintEvent*) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = rect();
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(theme.accent()));
        painter.drawEllipse(bounds);
        const double size = 18 * ViewEnvironment::textScale(this);
        const QRectF glyph(bounds.center().x() - size / 2, bounds.center().y() - size / 2, size, size);
        SymbolImage::paint(painter, glyph, symbol.toStdString(), toQColor(theme.onAccent()));
    }
    // Measures from the middle of the pixel to the centre (23, 23), against a squared radius of
    // 529. The corner pixel (0, 0) gives 22.5² + 22.5² = 1012.5 and misses; (0, 22) gives 506.5
    // and hits.
    bool hitButton(const QPoint& pos) const override {
        const QPointF centre = QRectF(rect()).center();
        const double dx = pos.x() + 0.5 - centre.x();
        const double dy = pos.y() + 0.5 - centre.y();
        return dx * dx + dy * dy <= (width() / 2.0) * (width() / 2.0);
    }
};

ZodizNowPlayingHero::ZodizNowPlayingHero(AudioMediaServiceProtocol& audio, TavrinContext& context,
                                         platform::Published<TavrinTheme>& zodizTheme, QWidget* parent)
    : QWidget(parent), audio_(audio), context_(context), zodizTheme_(zodizTheme) {
    body_ = new QWidget;
    auto* stack = new QVBoxLayout(body_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(18);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    eyebrow_ = new TavrinEyebrow({}, std::nullopt, body_);
    appChip_ = new ZodizHubChip({}, 10, 24, body_);
    header->addWidget(eyebrow_);
    // The fixed gap keeps the eyebrow and the chip apart when the stretch after it has shrunk to
    // nothing.
    header->addSpacing(8);
    header->addStretch(1);
    header->addWidget(appChip_);
    stack->addLayout(header);
    // A lasting slot for the main block: rebuilding empties this widget's layout and leaves the
    // header alone.
    main_ = new QWidget(body_);
    auto* main = new QVBoxLayout(main_);
    main->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(main_);

    page_ = new TavrinPageCard(kPadding, body_, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(page_);
    // As tall as its content, never stretched or squeezed.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The cover's size follows the card's width, so the height does too; the flag makes the parent
    // layout ask for it.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    zodizHubWatch(
        this, audio_, context_, zodizTheme_, subscriptions_, environment_, [this] { refresh(); },
        [this] { applyTheme(); });
    // Also does the first fill, since it ends by building the main block and refreshing.
    applyTheme();
}

ZodizNowPlayingHero::~ZodizNowPlayingHero() = default;

QWidget* ZodizNowPlayingHero::artwork() const {
    return artwork_;
}

QWidget* ZodizNowPlayingHero::playPauseButton() const {
    return playPause_;
}

QString ZodizNowPlayingHero::playPauseSymbol() const {
    return playPause_ != nullptr ? playPause_->symbol : QString();
}

QString ZodizNowPlayingHero::playPauseLabel() const {
    return playPause_ != nullptr ? playPause_->accessibleName() : QString();
}

bool ZodizNowPlayingHero::hasGlow() const {
    return audio_.currentTrack().get().has_value();
}

double ZodizNowPlayingHero::glowOpacity() const {
    return ZodizHubRules::heroGlowOpacity(theme_.appearance);
}

void ZodizNowPlayingHero::applyTheme() {
    const TavrinTheme& zodiz = zodizTheme_.get();
    // Set on the page card, not on this widget, so that the window theme
    // below stays readable here.
    theme_ = ViewEnvironment::theme(this).withAccent(zodiz.accentVivid, zodiz.accentVividEnd);
    ViewEnvironment::setTheme(page_, theme_);
    // Text colours are given to the blocks when they are made, so a new theme needs new blocks.
    // Resetting the track alone would not force that while idle, because no track equals no track;
    // clearing both pointers makes rebuildMainBlock go past its early return.
    shownTrack_.reset();
    artwork_ = nullptr;
    idle_ = nullptr;
    rebuildMainBlock();
    refresh();
}

void ZodizNowPlayingHero::rebuildMainBlock() {
    const std::optional<TrackInfo>& track = audio_.currentTrack().get();
    // The pointer test covers the first build, when shownTrack_ is empty and may match a service
    // without a track although no block exists yet.
    if (zodizHubSameTrack(shownTrack_, track) && (artwork_ != nullptr || idle_ != nullptr)) {
        return;
    }
    shownTrack_ = track;
    // Clear all pointers before the widgets are deleted below, so that none is left dangling. A
    // new widget of the block needs its pointer added here.
    row_ = nullptr;
    artwork_ = nullptr;
    title_ = nullptr;
    artist_ = nullptr;
    timeline_ = nullptr;
    previous_ = nullptr;
    playPause_ = nullptr;
    next_ = nullptr;
    waveform_ = nullptr;
    idle_ = nullptr;
    sourceChips_.clear();
    auto* layout = static_cast<QVBoxLayout*>(main_->layout());
    clearLayout(layout);

    if (!track.has_value()) {
        idle_ = new QWidget(main_);
        auto* column = new QVBoxLayout(idle_);
        column->setContentsMargins(0, 6, 0, 6);
        column->setSpacing(12);
        column->addWidget(new ZodizHubSymbolPlate(QStringLiteral("music.note"), 64, 16, 26, idle_), 0,
                          Qt::AlignHCenter);
        auto* title = new PlainTextBlock(qText(loc("hub.zodiz.idle.title")), TavrinTextStyle::title2,
                                         theme_.textPrimary(), idle_);
        title->setAlignment(Qt::AlignHCenter);
        column->addWidget(title);
        auto* sources = new PlainTextBlock(qText(loc("hub.zodiz.now.sources")), TavrinTextStyle::body,
                                           theme_.textSecondary(), idle_);
        sources->setAlignment(Qt::AlignHCenter);
        sources->setMaximumWidth(400);
        column->addWidget(sources, 0, Qt::AlignHCenter);
        auto* chips = new QHBoxLayout;
        chips->setContentsMargins(0, 0, 0, 0);
        chips->setSpacing(8);
        chips->addStretch(1);
        for (const char* key :
             {"hub.zodiz.source.spotify", "hub.zodiz.source.music", "hub.zodiz.source.browsers"}) {
            auto* chip = new ZodizHubChip(qText(loc(key)), 11, 28, idle_);
            sourceChips_.push_back(chip);
            chips->addWidget(chip);
        }
        chips->addStretch(1);
        column->addLayout(chips);
        layout->addWidget(idle_);
        // Made after the card may be on screen: show it now, not on the next turn.
        idle_->show();
        // Leaves row_, playPause_ and waveform_ null, which is how applyVariant and refresh
        // recognise the idle state.
        return;
    }

    // The row is itself the shadow host, so the cover and the play button nested further down
    // register with the same object.
    auto* shadows = new ZodizHubShadowHost(main_);
    row_ = shadows;
    auto* row = new QHBoxLayout(row_);
    row->setContentsMargins(0, 0, 0, 0);
    // The variant may already be the one for this width, so that applying it
    // below changes nothing: the new row takes its gap here.
    row->setSpacing(static_cast<int>(variant_.gap));
    artwork_ =
        new ZodizHubArtwork(track->artwork, variant_.side, 14, ZodizHubArtwork::Placeholder::accent, row_);
    row->addWidget(artwork_, 0, Qt::AlignVCenter);
    shadows->addShadow(artwork_, 14, 0.3, 22, 10);
    auto* columnWidget = new QWidget(row_);
    columnWidget->setMinimumWidth(static_cast<int>(ZodizHubRules::heroColumnMinimumWidth));
    auto* column = new QVBoxLayout(columnWidget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* titles =
        new ZodizHubTitles({qText(track->title), TavrinTextStyle::display(26), theme_.textPrimary()},
                           {qText(track->artist), TavrinTextStyle::system(15, TavrinFontWeight::regular),
                            theme_.textSecondary()},
                           4, columnWidget);
    title_ = titles->title();
    artist_ = titles->artist();
    column->addWidget(titles);
    // Without a timeline the pointer stays null and the column simply has one entry fewer.
    if (ZodizHubRules::showsTimeline(track->duration)) {
        timeline_ = new ZodizHubTimeline(audio_, audio_.clock(), track->duration, 5, columnWidget);
        column->addWidget(timeline_);
    }
    auto* controls = new QHBoxLayout;
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(10);
    // The transport buttons only send commands to the service. What the card shows changes when
    // the service publishes new values and refresh runs.
    previous_ = new TavrinIconButton(
        QStringLiteral("backward.fill"), qText(loc("music.previous")), false, false, 38, std::nullopt,
        [this] { audio_.previousTrack(); }, columnWidget);
    playPause_ = new ZodizHeroPlayButton(columnWidget);
    // 23 is half the button's fixed size of 46; change the two together.
    shadows->addShadow(playPause_, 23, 0.35, 9, 5);
    connect(playPause_, &QAbstractButton::clicked, this, [this] { audio_.togglePlayPause(); });
    next_ = new TavrinIconButton(
        QStringLiteral("forward.fill"), qText(loc("music.next")), false, false, 38, std::nullopt,
        [this] { audio_.nextTrack(); }, columnWidget);
    waveform_ = new AudioWaveformView(false, columnWidget);
    waveform_->setFixedSize(28, 18);
    controls->addWidget(previous_);
    controls->addWidget(playPause_);
    controls->addWidget(next_);
    controls->addSpacing(8);
    controls->addStretch(1);
    controls->addWidget(waveform_);
    column->addLayout(controls);
    row->addWidget(columnWidget, 1);
    layout->addWidget(row_);
    row_->show();
    // Picks the variant for the present width, which may differ from the one the row was just
    // built with.
    applyVariant(width() - 2 * kPadding);
}

void ZodizNowPlayingHero::refresh() {
    // Must come first: the updates below need the current block's widgets, and a new play button
    // has no symbol or name until setPlaying is called.
    rebuildMainBlock();
    const std::optional<TrackInfo>& track = audio_.currentTrack().get();
    const bool playing = audio_.isPlaying().get();
    eyebrow_->setText(qText(
        loc(ZodizHubRules::eyebrowKey(track.has_value(), context_.isFocusSessionRunning.get(), playing))));
    const std::optional<std::string>& appName = audio_.activeAppName().get();
    // The chip needs both a track and a name; otherwise its text is emptied too, so no earlier
    // name lingers in the hidden chip.
    const bool showsChip = track.has_value() && appName.has_value();
    appChip_->setText(showsChip ? qText(*appName) : QString());
    appChip_->setVisible(showsChip);
    // The waveform is made together with the play button, so one test covers both.
    if (playPause_ != nullptr) {
        playPause_->setPlaying(playing);
        waveform_->setState(playing, toQColor(theme_.accent()));
    }
    // The glow is painted by this widget itself and depends on the track, so it needs its own
    // repaint.
    update();
}

void ZodizNowPlayingHero::applyVariant(double offeredWidth) {
    const ZodizHubRules::HeroVariant chosen = ZodizHubRules::heroVariant(offeredWidth);
    // While idle the choice is only remembered, and the next row takes its cover size and gap from
    // it.
    if (row_ == nullptr) {
        variant_ = chosen;
        return;
    }
    if (chosen == variant_ && artwork_->side() == chosen.side) {
        return;
    }
    variant_ = chosen;
    artwork_->setSide(chosen.side);
    row_->layout()->setSpacing(static_cast<int>(chosen.gap));
    // Another cover size can change the card's height, so the parent layout has to measure it
    // again.
    updateGeometry();
}

void ZodizNowPlayingHero::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyVariant(width() - 2 * kPadding);
}

// Qt paints a widget before its children, so the glow ends up beneath the page card.
void ZodizNowPlayingHero::paintEvent(QPaintEvent*) {
    if (!hasGlow()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.setClipPath(ControlPainting::roundedShape(bounds, kRadius));
    // An elliptical wash: laid out on the unit square and stretched to the
    // card, so that it reaches 0.8 of the width across and 0.8 of the height down.
    QRadialGradient gradient(QPointF(0.14, 0), 0.8);
    // Object mode scales the unit square to the filled rectangle: on a card of 500 by 300 the
    // centre lies at (70, 0) and the wash reaches 400 across and 240 down.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    QColor accent = toQColor(theme_.accent());
    QColor start = accent;
    // Both stops share the accent's colour and differ only in alpha. The start multiplies the
    // accent's own alpha by the glow opacity, so 1 and 0.5 give 0.5, and the end fades to nothing.
    start.setAlphaF(accent.alphaF() * static_cast<float>(glowOpacity()));
    accent.setAlphaF(0);
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, accent);
    painter.fillRect(bounds, gradient);
}

#include "ZodizNowPlayingHero.moc"
