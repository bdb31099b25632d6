/*
 * Shows the current track as a player, or an empty state with buttons for installed players when
 * nothing is loaded. Every subscription leads to refresh(), which reads the services again, swaps
 * the two pages if needed and passes the track to Player::apply(); that updates the cover, texts,
 * slot and controls and lays them out. User actions call a service or setShowVolumeSliderInline(),
 * and the visible change comes back through refresh(). Pieces that are swapped out go through
 * retire(), because the click that removed them may still be running inside them, and their
 * replacements fade in through Fade.
 */
#include "Features/Zodiz/Music/Views/ZodizMusicPlayerCardView.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/SystemServices/HoverDetectorServiceProtocol.h"
#include "Core/SystemServices/SystemHUDServiceProtocol.h"
#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"
#include "Features/Zodiz/Music/Views/MusicGlyphButton.h"
#include "Features/Zodiz/Music/Views/MusicPlayerTimelineScrubberView.h"
#include "Features/Zodiz/Music/Views/ZodizMusicCardControls.h"
#include "Features/Zodiz/Music/Views/ZodizMusicVolumeBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/AudioWaveformView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Shared/UIComponents/Views/MarqueeText.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace Rules = ZodizMusicCardRules;
using CoverContent = Rules::CoverContent;

namespace {

// At text scale 1 the column beside the cover is 14 + 3 + 22 + 17 + 8 + 30 + 4 + 44 = 142 high,
// the last 44 being the controls row. That fits the 150 of the card's sizeHint() with 4 to spare
// above and below.
constexpr double kCoverSpacing = 16;
constexpr double kHeaderHeight = 14;
constexpr double kTitleTop = 3;
constexpr double kTitleHeight = 22;
constexpr double kSubtitleHeight = 17;
constexpr double kSlotTop = 8;
constexpr double kSlotHeight = 30;
constexpr double kControlsTop = 4;
constexpr double kCornerRadius = 12;
constexpr double kBadgeSide = 22;
constexpr double kBadgeOverhang = 5;
constexpr double kMarqueeSpeed = 35;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

int px(double value) {
    return static_cast<int>(std::lround(value));
}

// Makes a deep copy, so the result does not depend on the lifetime of the source. It goes row by
// row through pixel(0, y) and scanLine(y), which needs no assumption about how either side spaces
// its rows; a pixel is 4 bytes.
QImage toQImage(const platform::RGBAImage& image) {
    QImage result(image.width, image.height, QImage::Format_RGBA8888);
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(image.pixel(0, y), static_cast<std::size_t>(image.width) * 4, result.scanLine(y));
    }
    return result;
}

bool isLight(const TavrinTheme& theme) {
    return theme.appearance == TavrinAppearance::light;
}

// Draws the image centred in the box with its proportions kept. A 200 x 100 image in a 50 x 50 box
// has the ratios 0.25 and 0.5: filling takes 0.5 and draws 100 x 50, fitting takes 0.25 and draws
// 50 x 25. A filled image can spill over the box, so the caller has to clip it.
void drawFitted(QPainter& painter, const QImage& image, const QRectF& box, bool fill) {
    // Also keeps the divisions below away from a zero width or height.
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return;
    }
    const double sx = box.width() / image.width();
    const double sy = box.height() / image.height();
    const double scale = fill ? std::max(sx, sy) : std::min(sx, sy);
    const QSizeF size(image.width() * scale, image.height() * scale);
    const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2,
                        size.width(), size.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

// The source app's icon in a small raised circle over the cover's corner.
class SourceBadge final : public QWidget {
    Q_OBJECT

public:
    explicit SourceBadge(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("musicSourceBadge"));
        setAttribute(Qt::WA_TranslucentBackground);
        // The badge covers a corner of the cover, and clicks there should still reach the cover
        // button beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(px(kBadgeSide), px(kBadgeSide));
        shadow_ = new QGraphicsDropShadowEffect(this);
        shadow_->setBlurRadius(6);
        shadow_->setOffset(0, 1);
        // The widget takes ownership of the effect, so shadow_ is a plain pointer that stays valid
        // as long as no other effect is set.
        setGraphicsEffect(shadow_);
    }

    void apply(std::shared_ptr<const platform::RGBAImage> icon, const QString& symbol) {
        // Pixels are converted only when another image object arrives, as apply() runs on every
        // refresh. Holding the shared pointer also keeps the old address from being reused by a
        // new image, which would make this comparison miss a change.
        if (icon != iconSource_) {
            iconSource_ = std::move(icon);
            icon_ = iconSource_ ? toQImage(*iconSource_) : QImage();
        }
        symbol_ = symbol;
        const TavrinTheme theme = ViewEnvironment::theme(this);
        shadow_->setColor(QColor::fromRgbF(0, 0, 0, isLight(theme) ? 0.12F : 0.35F));
        update();
    }

    bool showsIcon() const { return !icon_.isNull(); }
    QString symbol() const { return symbol_; }

protected:
    void paintEvent(QPaintEvent*) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 1-wide pen is centred on its path, so the inset of half a pixel keeps the whole ring
        // inside the 22 x 22 widget.
        const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toQColor(theme.strongLine()), 1));
        painter.setBrush(toQColor(theme.cardRaised()));
        painter.drawEllipse(circle);
        const QRectF centre(rect().center().x() - 6, rect().center().y() - 6, 14, 14);
        if (!icon_.isNull()) {
            // A 14-point box with 4 points on each side fills the badge's 22. The icon keeps this
            // size, while the fallback symbol grows with the text scale.
            drawFitted(painter, icon_, QRectF(4, 4, 14, 14), false);
        } else {
            const double size = TavrinTextStyle::system(9, TavrinFontWeight::bold)
                                    .scaledSize(ViewEnvironment::textScale(this));
            SymbolImage::paint(painter,
                               QRectF(width() / 2.0 - size / 2, height() / 2.0 - size / 2, size, size),
                               symbol_.toStdString(), toQColor(theme.textSecondary()));
        }
        (void)centre;
    }

private:
    std::shared_ptr<const platform::RGBAImage> iconSource_;
    QImage icon_;
    QString symbol_;
    QGraphicsDropShadowEffect* shadow_;
};

// The cover: the artwork, the app's icon on the card ground, or the source
// symbol, in a rounded square with a hairline; a click brings the source
// app forward.
class CoverButton final : public TavrinButtonBase {
    Q_OBJECT

public:
    // Room around the square for the hover zoom.
    static constexpr double margin = 2;

    CoverButton(double side, Action action, QWidget* parent)
        : TavrinButtonBase(Style::plain, HoverMotion::animated, parent), side_(side) {
        setObjectName(QStringLiteral("musicCover"));
        setAction(std::move(action));
        // The zoom of 3 % moves each edge out by 1.5 % of the side, so a cover of 100 needs 1.5 of
        // the 2 points of margin. A larger zoom or a cover beyond about 133 points needs more
        // margin.
        setFixedSize(px(side + 2 * margin), px(side + 2 * margin));
        shadow_ = new QGraphicsDropShadowEffect(this);
        setGraphicsEffect(shadow_);
    }

    void apply(const TrackInfo& track, std::shared_ptr<const platform::RGBAImage> icon,
               Rules::LayoutClass layout) {
        // A new song (another change key) replaces the cover with a
        // transition; the same song with a new album only updates it.
        auto key = track.changeKey();
        // Has to come before the fields below are overwritten, because startChange() draws the
        // outgoing picture from them. applied_ is false until the first call, which lets the first
        // track appear without a transition although its key differs from the unset key_.
        if (applied_ && key != key_) {
            startChange();
        }
        key_ = std::move(key);
        applied_ = true;
        // Artwork wins over the app's icon, and with neither the source is null and image_ stays
        // empty. content_ records which of the three cases image_ belongs to, so the two have to
        // be updated together.
        const auto source = track.artwork ? track.artwork : icon;
        content_ = Rules::coverContent(track.artwork != nullptr, icon != nullptr);
        // Compares the image objects, not their pixels, to skip the conversion on refreshes that
        // bring the same cover. imageSource_ keeps the object alive so that its address stays
        // unique.
        if (source != imageSource_) {
            imageSource_ = source;
            image_ = source ? toQImage(*source) : QImage();
        }
        symbol_ = QString::fromLatin1(track.appType.systemSymbolName());
        layout_ = layout;
        const QString label = qs(Rules::openAppLabel(track));
        // Outside text: the app's name may look like markup.
        setToolTip(plainToolTip(label));
        setText(label);
        const TavrinTheme theme = ViewEnvironment::theme(this);
        // With tint on, the shadow is a wide glow in the player's primary colour; otherwise it is
        // a small black one. Both are set in full each time, since the theme can change between
        // two calls.
        if (theme.isTintEnabled) {
            const TavrinRGB& primary = theme.player.primary;
            shadow_->setColor(
                QColor::fromRgbF(static_cast<float>(primary.red), static_cast<float>(primary.green),
                                 static_cast<float>(primary.blue), isLight(theme) ? 0.30F : 0.45F));
            shadow_->setBlurRadius(22);
            shadow_->setOffset(0, 8);
        } else {
            shadow_->setColor(QColor::fromRgbF(0, 0, 0, isLight(theme) ? 0.12F : 0.35F));
            shadow_->setBlurRadius(8);
            shadow_->setOffset(0, 3);
        }
        update();
    }

    CoverContent content() const { return content_; }
    const std::optional<std::string>& key() const { return key_; }

    // Describes a running transition, or nothing at rest. With a side of 100 and progress 0.25 the
    // new cover is 75 points off its place at opacity 0.25; in a right-to-left layout the offset
    // is -75, so it still enters from the trailing edge.
    std::optional<ZodizMusicPlayerCardView::CoverChange> change() const {
        if (outgoing_.isNull() || !change_.isAnimating()) {
            return std::nullopt;
        }
        const double progress = change_.value();
        const double offset = slides_ ? (1 - progress) * side_ : 0.0;
        // The opacity is held to 0 to 1, the range a painter accepts, while the offset takes the
        // animator's value as it is.
        return ZodizMusicPlayerCardView::CoverChange{layoutDirection() == Qt::RightToLeft ? -offset : offset,
                                                     std::clamp(progress, 0.0, 1.0)};
    }

    QSize sizeHint() const override { return {px(side_ + 2 * margin), px(side_ + 2 * margin)}; }
    // The square itself, in the button's coordinates.
    QRectF square() const { return {margin, margin, side_, side_}; }
    // Grown by 3 % under the pointer, unless motion is reduced.
    double zoom() const { return ViewTiming::reducesMotion() ? 1.0 : 1.0 + 0.03 * hoverAmount(); }

protected:
    void paintFace(QPainter& painter, const QRectF& whole) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        const QRectF bounds = square();
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // Moves the origin to the centre, scales and moves back, so the square grows evenly on all
        // sides instead of away from its top left corner.
        painter.translate(bounds.center());
        painter.scale(zoom(), zoom());
        painter.translate(-bounds.center());
        (void)whole;
        QPainterPath clip;
        clip.addRoundedRect(bounds, kCornerRadius, kCornerRadius);
        // Set before the slide's translation, so the clip stays on the square while the new cover
        // moves in beneath it. It also cuts off what a filled artwork draws beyond the box.
        painter.setClipPath(clip);
        if (const auto moving = change()) {
            // The inner save and restore keep the transition's opacity and offset away from the
            // hairline drawn afterwards.
            painter.save();
            painter.setOpacity(1 - moving->incomingOpacity);
            painter.drawImage(bounds, outgoing_);
            painter.setOpacity(moving->incomingOpacity);
            painter.translate(moving->incomingOffset, 0);
            drawContent(painter, bounds, theme);
            painter.restore();
        } else {
            // Settled: the old picture is no longer needed.
            outgoing_ = QImage();
            drawContent(painter, bounds, theme);
        }
        // The hairline is drawn over the cover without the clip, whose edge would otherwise eat
        // into the antialiased stroke. Half a pixel of inset, with a radius smaller by the same
        // amount, keeps the line inside the square.
        painter.setClipping(false);
        painter.setPen(QPen(toQColor(theme.hairline()), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius - 0.5,
                                kCornerRadius - 0.5);
        painter.restore();
    }
    // The shape leaves out the margin and does not follow the hover zoom.
    QPainterPath faceShape(const QRectF&) const override {
        QPainterPath path;
        path.addRoundedRect(square(), kCornerRadius, kCornerRadius);
        return path;
    }

private:
    // Draws the cover into whatever bounds it is given, because it serves two targets: the button
    // itself while painting, and the off-screen picture in startChange(), which starts at 0, 0.
    void drawContent(QPainter& painter, const QRectF& bounds, const TavrinTheme& theme) {
        if (content_ == CoverContent::artwork) {
            drawFitted(painter, image_, bounds, true);
            return;
        }
        // The icon and the symbol do not fill the square, so they need the card colour behind
        // them; artwork covers the whole box and returns before this.
        painter.fillRect(bounds, toQColor(theme.card()));
        if (content_ == CoverContent::appIcon) {
            const double side = Rules::appIconSide(layout_);
            drawFitted(painter, image_,
                       QRectF(bounds.center().x() - side / 2, bounds.center().y() - side / 2, side, side),
                       false);
        } else {
            const double size =
                TavrinTextStyle::system(Rules::placeholderSymbolSize(layout_), TavrinFontWeight::semibold)
                    .scaledSize(ViewEnvironment::textScale(this));
            SymbolImage::paint(
                painter, QRectF(bounds.center().x() - size / 2, bounds.center().y() - size / 2, size, size),
                symbol_.toStdString(), toQColor(theme.textSecondary()));
        }
    }

    // Keeps the cover as it stands to fade it out, and starts the new one on
    // its way: from the trailing edge, or only fading with reduced motion.
    void startChange() {
        const double ratio = devicePixelRatioF();
        // The picture is made in device pixels to stay sharp: a side of 100 at ratio 2 gives 200 x
        // 200 pixels. With the ratio set on the image, the painter still works in the 0 to 100
        // coordinates of the cover.
        QImage picture((QSizeF(side_, side_) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        // A new QImage has undefined contents, so it must be cleared before something that may not
        // cover it is drawn.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        drawContent(painter, QRectF(0, 0, side_, side_), ViewEnvironment::theme(this));
        // Painting has to be finished before the image is handed on to outgoing_.
        painter.end();
        // A change that starts during another one keeps the cover that was coming in, drawn at its
        // resting place, and drops the older picture.
        outgoing_ = picture;
        const bool reduced = ViewTiming::reducesMotion();
        // Fixed at the start, so a transition keeps its manner to the end even if the motion
        // setting changes meanwhile.
        slides_ = !reduced;
        change_.animate(0, 1, TavrinMotion::standard(reduced));
    }

    double side_;
    CoverContent content_ = CoverContent::symbol;
    std::shared_ptr<const platform::RGBAImage> imageSource_;
    QImage image_;
    QString symbol_;
    Rules::LayoutClass layout_ = Rules::LayoutClass::wide;
    std::optional<std::string> key_;
    bool applied_ = false;
    QGraphicsDropShadowEffect* shadow_;
    // The song change: the old picture and how far the new one has come in.
    QImage outgoing_;
    bool slides_ = true;
    // Starts at 1, the settled value, so there is no transition before the first change of song.
    // It runs on the button's own frame clock, which Player::isAnimating() looks at.
    ControlAnimator change_{frameClock(), 1};
};

// The narrow layout's volume row in the timeline's place: mute, bar, level
// and a close button.
class InlineVolumeRow final : public QWidget {
    Q_OBJECT

public:
    InlineVolumeRow(SystemHUDServiceProtocol& hud, HoverDetectorServiceProtocol& hover,
                    std::function<void()> onClose, QWidget* parent)
        : QWidget(parent), hud_(hud) {
        setObjectName(QStringLiteral("musicInlineVolume"));
        setAttribute(Qt::WA_TranslucentBackground);
        mute_ = new MusicGlyphButton(
            false, {}, qs(loc("music.volume")), false, [this] { hud_.toggleMute(); }, this);
        bar_ = new ZodizMusicVolumeBar(hud, hover, this);
        level_ = new QLabel(this);
        level_->setObjectName(QStringLiteral("musicInlineLevel"));
        level_->setTextFormat(Qt::PlainText);
        level_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        close_ = new MusicGlyphButton(false, {}, qs(loc("common.close")), false, std::move(onClose), this);
        close_->setObjectName(QStringLiteral("musicInlineClose"));
        // The row follows the level by itself, besides the refresh it gets from applySlot(). The
        // subscription is made after the child widgets exist, since refresh() uses all of them.
        subscription_ = hud_.currentVolume().subscribeChanges([this](float) { refresh(); });
        refresh();
    }

    MusicGlyphButton* closeButton() const { return close_; }
    MusicGlyphButton* muteButton() const { return mute_; }
    ZodizMusicVolumeBar* bar() const { return bar_; }
    QLabel* levelLabel() const { return level_; }

    void refresh() {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        const float level = hud_.currentVolume().get();
        const QColor secondary = toQColor(theme.textSecondary());
        mute_->setFace({QString::fromLatin1(Rules::speakerSymbol(level)), 11, TavrinFontWeight::semibold,
                        secondary, std::nullopt, 18, 0});
        close_->setFace({QStringLiteral("xmark.circle.fill"), 11, TavrinFontWeight::regular,
                         toQColor(theme.textTertiary()), std::nullopt, 18, 0});
        // Font and palette are derived again on each refresh, so a new text scale or theme reaches
        // the label without a separate path.
        level_->setFont(tavrinFont(this, TavrinTextStyle::metric));
        QPalette palette = level_->palette();
        palette.setColor(QPalette::WindowText, secondary);
        level_->setPalette(palette);
        level_->setText(qs(locPercent(static_cast<double>(level), LocalizationManager::appLocale())));
        place();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }

private:
    // Lays out from both ends and gives the bar what is left. In a row 300 wide with buttons of
    // 18, the close button is at 282, the level at 282 - 8 - 40 = 234, and the bar runs from 26
    // for 234 - 8 - 26 = 200. A row too narrow for this gives the bar a width of 0, not a negative
    // one.
    void place() {
        const int middle = height() / 2;
        constexpr int spacing = 8;
        constexpr int levelWidth = 40;
        mute_->move(0, middle - mute_->height() / 2);
        close_->move(width() - close_->width(), middle - close_->height() / 2);
        const int levelX = close_->x() - spacing - levelWidth;
        level_->setGeometry(levelX, middle - 8, levelWidth, 16);
        const int barX = mute_->width() + spacing;
        bar_->setGeometry(barX, middle - px(ZodizMusicVolumeBar::barHeight / 2),
                          std::max(0, levelX - spacing - barX), px(ZodizMusicVolumeBar::barHeight));
    }

    SystemHUDServiceProtocol& hud_;
    MusicGlyphButton* mute_;
    ZodizMusicVolumeBar* bar_;
    QLabel* level_;
    MusicGlyphButton* close_;
    platform::Subscription subscription_;
};

// Takes a piece off screen at once and deletes it once the event that may
// have come from inside it is over.
void retire(QWidget* widget) {
    // Accepts null. The caller has to clear its own pointer afterwards, because the widget lives
    // on until the event loop runs the deferred delete.
    if (widget != nullptr) {
        widget->hide();
        // Taken out of the parent, the old piece can no longer be found among its children under
        // the same object name as its successor.
        widget->setParent(nullptr);
        widget->deleteLater();
    }
}

} // namespace

// Fades a piece in where another just left (the old one is gone at once).
// The piece carries an opacity effect only while it fades, and the clock
// ticks only then.
class ZodizMusicPlayerCardView::Fade final {
public:
    explicit Fade(QWidget* owner) : clock_(owner) {}

    // Can be called during a running fade: the earlier piece loses its effect and is at once fully
    // visible, and the animation starts over from 0 for the new one.
    void start(QWidget* piece) {
        if (piece_ != nullptr) {
            piece_->setGraphicsEffect(nullptr);
        }
        auto* effect = new QGraphicsOpacityEffect(piece);
        effect->setOpacity(0);
        // The piece takes ownership of the effect, and setting another effect or null deletes it.
        // That is why step() fetches it from the piece each time and no pointer to it is kept.
        piece->setGraphicsEffect(effect);
        piece_ = piece;
        amount_.animate(0, 1, TavrinMotion::standard(ViewTiming::reducesMotion()));
        // A fade restarted in mid-flight goes on with the subscription it has; a second one is not
        // needed.
        if (!frames_.isActive()) {
            frames_ = clock_.subscribe([this](double) { step(); });
        }
    }

    // The two answers can differ for a moment: if the piece is deleted during its fade, this turns
    // false at once, while the clock ticks on until step() sees the animation end.
    bool isFading() const { return piece_ != nullptr; }
    bool isTicking() const { return clock_.isTicking(); }

private:
    // Applies the current amount first and checks for the end afterwards, so the final frame ends
    // with the effect removed rather than left at some opacity.
    void step() {
        if (piece_ != nullptr) {
            if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(piece_->graphicsEffect())) {
                effect->setOpacity(amount_.value());
            }
        }
        if (!amount_.isAnimating()) {
            // Settled: the piece draws itself again, with no effect in between.
            if (piece_ != nullptr) {
                piece_->setGraphicsEffect(nullptr);
            }
            piece_ = nullptr;
            // Dropping the subscription lets the clock rest. This happens even if the piece is
            // already gone, since the test above looks at the animation and not at the piece.
            frames_.cancel();
        }
    }

    // Declared first because amount_ is built on this clock and frames_ subscribes to it; members
    // are destroyed in reverse order, so the clock outlives both.
    FrameClock clock_;
    ControlAnimator amount_{clock_, 1};
    platform::Subscription frames_;
    // A piece can be retired and deleted while it fades, and QPointer then turns null instead of
    // dangling.
    QPointer<QWidget> piece_;
};

// The active player: cover with badge, header, titles, timeline slot and controls.
class ZodizMusicPlayerCardView::Player final : public QWidget {
    Q_OBJECT

public:
    Player(ZodizMusicPlayerCardView& card, QWidget* parent) : QWidget(parent), card_(card) {
        setObjectName(QStringLiteral("musicPlayer"));
        setAttribute(Qt::WA_TranslucentBackground);
        // The cover's side and the controls' layout are fixed here for the life of this player,
        // while apply() and place() ask the card again.
        const auto layout = card_.layoutClass();
        cover_ = new CoverButton(
            Rules::coverSide(layout), [this] { card_.audioService_.activateSourceApp(); }, this);
        badge_ = new SourceBadge(this);
        eyebrow_ = new TavrinEyebrow(QString(), std::nullopt, this);
        eyebrow_->setObjectName(QStringLiteral("musicEyebrow"));
        waveform_ = new AudioWaveformView(false, this);
        title_ = new MarqueeText(this);
        title_->setObjectName(QStringLiteral("musicTitle"));
        subtitle_ = new MarqueeText(this);
        subtitle_->setObjectName(QStringLiteral("musicSubtitle"));
        // The toggle changes the card's flag and not the slot directly. The card then refreshes,
        // which brings the flag back through apply() to both the slot and the toggle's active
        // look. It is read at the time of the click, so the action always flips the present state.
        controls_ = new ZodizMusicCardControls(
            card_.audioService_, card_.hudService_, card_.hoverService_, layout,
            [this] { card_.setShowVolumeSliderInline(!card_.showVolumeSliderInline_); }, this);
    }

    // Called by the card on every refresh with a track, so it must be cheap to repeat. The slot is
    // settled before place(), because it may create a widget that has no geometry yet.
    void apply(const TrackInfo& track) {
        const auto layout = card_.layoutClass();
        const TavrinTheme theme = ViewEnvironment::theme(this);
        const double scale = ViewEnvironment::textScale(this);
        const bool playing = card_.audioService_.isPlaying().get();
        // Resolved once and shared by the cover, which uses it when there is no artwork, and the
        // badge.
        const auto icon = card_.audioService_.resolveAppIcon(track);
        cover_->apply(track, icon, layout);
        badge_->apply(icon, QString::fromLatin1(track.appType.systemSymbolName()));
        eyebrow_->setText(qs(Rules::eyebrowText(track, playing, layout)));
        eyebrow_->setCallerColor(theme.player.text);
        QColor bars = toQColor(theme.player.text);
        // The bars stay visible while paused, dimmed to 45 %.
        bars.setAlphaF(playing ? 1.0F : 0.45F);
        waveform_->setState(playing, bars);
        const TavrinTextStyle& titleStyle = TavrinTextStyle::title2;
        title_->configure(qs(track.title), TavrinFont::font(titleStyle, scale), titleStyle.size * scale,
                          toQColor(theme.textPrimary()), kMarqueeSpeed, card_.marqueeHoldDelay_);
        const TavrinTextStyle& bodyStyle = TavrinTextStyle::body;
        subtitle_->configure(qs(Rules::subtitle(track)), TavrinFont::font(bodyStyle, scale),
                             bodyStyle.size * scale, toQColor(theme.textSecondary()), kMarqueeSpeed,
                             card_.marqueeHoldDelay_);
        applySlot(track);
        controls_->refresh(card_.showVolumeSliderInline_);
        place();
    }

    // Leaves exactly one of scrubber_ and inlineVolume_ set: the old occupant is retired first,
    // then the wanted one is created if it is not there yet. Repeated calls with the same outcome
    // keep the existing widget.
    void applySlot(const TrackInfo& track) {
        // Only a swap fades; the first content is simply there.
        const bool swapping = scrubber_ != nullptr || inlineVolume_ != nullptr;
        // Besides the user's own toggle, the HUD service can ask for the volume row for a while;
        // the rules weigh both against the layout class.
        const bool inlineVolume =
            Rules::showsInlineVolume(card_.layoutClass(), card_.showVolumeSliderInline_,
                                     card_.hudService_.isTemporarilyShowingVolumeSlider().get());
        if (inlineVolume) {
            if (scrubber_ != nullptr) {
                // Hiding the scrubber in the middle of a drag ends that drag without a seek, and
                // the hover service is told so through the callback given below.
                retire(scrubber_);
                scrubber_ = nullptr;
            }
            if (inlineVolume_ == nullptr) {
                inlineVolume_ = new InlineVolumeRow(
                    card_.hudService_, card_.hoverService_,
                    [this] { card_.setShowVolumeSliderInline(false); }, this);
                // The slot is filled after the player is already visible in most swaps, and a
                // child added then needs an explicit show().
                inlineVolume_->show();
                if (swapping) {
                    slotFade_.start(inlineVolume_);
                }
            }
            // Runs for an existing row too, so theme and text scale changes reach it even when the
            // level has not moved.
            inlineVolume_->refresh();
            return;
        }
        if (inlineVolume_ != nullptr) {
            // Often reached from the row's own close button, whose click handler is still on the
            // stack here. A direct delete would destroy the button under it.
            retire(inlineVolume_);
            inlineVolume_ = nullptr;
        }
        if (scrubber_ == nullptr) {
            auto& audio = card_.audioService_;
            auto& hover = card_.hoverService_;
            // The callbacks hold references to the services and not to this player, because the
            // end of a drag can be reported while the view is being hidden or destroyed.
            scrubber_ = new MusicPlayerTimelineScrubberView(
                audio.clock(), track.duration, [&audio](double seconds) { audio.seek(seconds); },
                [&hover](bool dragging) {
                    if (dragging) {
                        hover.isDraggingSlider().set(true);
                    } else {
                        // The delay is handed to the service, so it can run out after the scrubber
                        // is gone.
                        hover.releaseDraggingSlider(Rules::kSliderReleaseDelay);
                    }
                },
                &audio, this);
            scrubber_->show();
            if (swapping) {
                slotFade_.start(scrubber_);
            }
        }
        // The scrubber is kept from one track to the next, so a new length has to be passed on
        // here; for one just created it repeats the same value.
        scrubber_->setDuration(track.duration);
    }

    // Positions everything from the player's size and can be run again at any time. The cover is
    // centred vertically on its own, and the text column is centred as a block beside it.
    void place() {
        const auto layout = card_.layoutClass();
        const double scale = ViewEnvironment::textScale(this);
        const double side = Rules::coverSide(layout);
        // Only the title and subtitle grow with the text scale. At scale 1.5 they add 11 + 8.5,
        // which makes 161.5 in place of 142; in a height of 150 the column then starts at the top,
        // as y is held at 0.
        const double columnHeight = kHeaderHeight + kTitleTop + kTitleHeight * scale +
                                    kSubtitleHeight * scale + kSlotTop + kSlotHeight + kControlsTop +
                                    ZodizMusicCardControls::rowHeight;
        const double coverY = std::max(0.0, (height() - side) / 2);
        // Moved out by the margin so that the square itself, not the button around it, starts at x
        // = 0 and at coverY.
        cover_->move(px(-CoverButton::margin), px(coverY - CoverButton::margin));
        // With a side of 100 the badge covers 83 to 105 in x, so it sticks out 5 points past the
        // cover and leaves 11 of the 16 points of spacing before the text.
        badge_->move(px(side + kBadgeOverhang - kBadgeSide), px(coverY + side + kBadgeOverhang - kBadgeSide));
        badge_->raise();
        const double x = side + kCoverSpacing;
        const double columnWidth = std::max(0.0, width() - x);
        double y = std::max(0.0, (height() - columnHeight) / 2);
        const QSize wave = waveform_->sizeHint();
        waveform_->setGeometry(px(x + columnWidth - wave.width()),
                               px(y + kHeaderHeight / 2 - wave.height() / 2.0), wave.width(), wave.height());
        // The eyebrow gives up the waveform's width and 4 points more, so a long text does not run
        // under the bars at the trailing end.
        eyebrow_->setGeometry(px(x), px(y), px(std::max(0.0, columnWidth - wave.width() - 4)),
                              px(kHeaderHeight));
        y += kHeaderHeight + kTitleTop;
        title_->setGeometry(px(x), px(y), px(columnWidth), px(kTitleHeight * scale));
        y += kTitleHeight * scale;
        subtitle_->setGeometry(px(x), px(y), px(columnWidth), px(kSubtitleHeight * scale));
        y += kSubtitleHeight * scale + kSlotTop;
        // At most one of the two exists, and both would get the same frame, so a swap moves
        // nothing else in the column.
        for (QWidget* slot : {static_cast<QWidget*>(scrubber_), static_cast<QWidget*>(inlineVolume_)}) {
            if (slot != nullptr) {
                slot->setGeometry(px(x), px(y), px(columnWidth), px(kSlotHeight));
            }
        }
        y += kSlotHeight + kControlsTop;
        controls_->setGeometry(px(x), px(y), px(columnWidth), px(ZodizMusicCardControls::rowHeight));
    }

    CoverButton* cover_ = nullptr;
    SourceBadge* badge_ = nullptr;
    TavrinEyebrow* eyebrow_ = nullptr;
    AudioWaveformView* waveform_ = nullptr;
    MarqueeText* title_ = nullptr;
    MarqueeText* subtitle_ = nullptr;
    MusicPlayerTimelineScrubberView* scrubber_ = nullptr;
    InlineVolumeRow* inlineVolume_ = nullptr;
    ZodizMusicCardControls* controls_ = nullptr;

    // The slot's content is fading in (none at rest).
    bool isFading() const { return slotFade_.isFading(); }
    // Covers the slot's fade and anything that runs on the cover's frame clock, the song change
    // included.
    bool isAnimating() const { return slotFade_.isTicking() || cover_->frameClock().isTicking(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }

private:
    ZodizMusicPlayerCardView& card_;
    Fade slotFade_{this};
};

ZodizMusicPlayerCardView::ZodizMusicPlayerCardView(AudioMediaServiceProtocol& audioService,
                                                   SystemHUDServiceProtocol& hudService,
                                                   HoverDetectorServiceProtocol& hoverService,
                                                   double marqueeHoldDelay, double availableWidth,
                                                   QWidget* parent)
    : QWidget(parent), audioService_(audioService), hudService_(hudService), hoverService_(hoverService),
      marqueeHoldDelay_(marqueeHoldDelay), availableWidth_(availableWidth),
      pageFade_(std::make_unique<Fade>(this)) {
    setObjectName(QStringLiteral("zodizMusicPlayerCard"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The published values have different types, so the callback is generic and ignores its
    // argument; refresh() reads the whole state again, whichever of them changed.
    auto again = [this](const auto&) { refresh(); };
    subscriptions_.add(audioService_.currentTrack().subscribeChanges(again));
    subscriptions_.add(audioService_.isPlaying().subscribeChanges(again));
    subscriptions_.add(audioService_.isShuffled().subscribeChanges(again));
    subscriptions_.add(audioService_.isRepeating().subscribeChanges(again));
    subscriptions_.add(hudService_.currentVolume().subscribeChanges(again));
    subscriptions_.add(hudService_.isTemporarilyShowingVolumeSlider().subscribeChanges(again));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { refresh(); }));
    // The subscriptions report changes, so the state that already exists has to be read once by
    // hand.
    refresh();
}

// Defined here, where Fade is a complete type, because destroying the unique_ptr in pageFade_ has
// to delete one.
ZodizMusicPlayerCardView::~ZodizMusicPlayerCardView() = default;

ZodizMusicPlayerCardView::LayoutClass ZodizMusicPlayerCardView::layoutClass() const {
    // Goes by availableWidth_ and not by the widget's present width, so a resize moves the pieces
    // without switching the layout.
    return Rules::layoutClass(availableWidth_);
}

// Null while the empty state shows, as with the accessors below. The pointers belong to the
// current player and should not be kept across a refresh(), which can retire it.
QWidget* ZodizMusicPlayerCardView::cover() const {
    return playerView_ != nullptr ? playerView_->cover_ : nullptr;
}
QRect ZodizMusicPlayerCardView::coverFrame() const {
    if (playerView_ == nullptr) {
        return {};
    }
    const QRectF square = playerView_->cover_->square();
    // The square without its margin, in the card's coordinates. The cover sits at x = -2 and the
    // square starts 2 points inside it, so this begins at 0; the hover zoom is not counted.
    return {playerView_->cover_->mapTo(this, square.topLeft().toPoint()), square.size().toSize()};
}

bool ZodizMusicPlayerCardView::isSlotFading() const {
    return playerView_ != nullptr && playerView_->isFading();
}

std::optional<ZodizMusicPlayerCardView::CoverChange> ZodizMusicPlayerCardView::coverChange() const {
    return playerView_ != nullptr ? playerView_->cover_->change() : std::nullopt;
}

bool ZodizMusicPlayerCardView::isAnimating() const {
    // Looks at frame clocks and not at the pieces, so it stays true until the clocks have stopped.
    return pageFade_->isTicking() || (playerView_ != nullptr && playerView_->isAnimating());
}

double ZodizMusicPlayerCardView::coverZoom() const {
    return playerView_ != nullptr ? playerView_->cover_->zoom() : 1.0;
}

QWidget* ZodizMusicPlayerCardView::sourceBadge() const {
    return playerView_ != nullptr ? playerView_->badge_ : nullptr;
}
TavrinEyebrow* ZodizMusicPlayerCardView::eyebrow() const {
    return playerView_ != nullptr ? playerView_->eyebrow_ : nullptr;
}
AudioWaveformView* ZodizMusicPlayerCardView::waveform() const {
    return playerView_ != nullptr ? playerView_->waveform_ : nullptr;
}
MarqueeText* ZodizMusicPlayerCardView::titleText() const {
    return playerView_ != nullptr ? playerView_->title_ : nullptr;
}
MarqueeText* ZodizMusicPlayerCardView::subtitleText() const {
    return playerView_ != nullptr ? playerView_->subtitle_ : nullptr;
}
MusicPlayerTimelineScrubberView* ZodizMusicPlayerCardView::scrubber() const {
    return playerView_ != nullptr ? playerView_->scrubber_ : nullptr;
}
QWidget* ZodizMusicPlayerCardView::inlineVolume() const {
    return playerView_ != nullptr ? playerView_->inlineVolume_ : nullptr;
}
ZodizMusicCardControls* ZodizMusicPlayerCardView::controls() const {
    return playerView_ != nullptr ? playerView_->controls_ : nullptr;
}

Rules::CoverContent ZodizMusicPlayerCardView::coverContent() const {
    return playerView_ != nullptr ? playerView_->cover_->content() : CoverContent::symbol;
}

bool ZodizMusicPlayerCardView::isHoveringArtwork() const {
    return playerView_ != nullptr && playerView_->cover_->isHovered();
}

void ZodizMusicPlayerCardView::setShowVolumeSliderInline(bool show) {
    if (show == showVolumeSliderInline_) {
        return;
    }
    // The flag lives in the card and not in the player, so it survives when the player is retired
    // and a new one is made for a later track. It has to be set before refresh(), which reads it.
    showVolumeSliderInline_ = show;
    refresh();
}

QSize ZodizMusicPlayerCardView::sizeHint() const {
    return {px(availableWidth_), 150};
}

void ZodizMusicPlayerCardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ZodizMusicPlayerCardView::refresh() {
    const auto& track = audioService_.currentTrack().get();
    // Only a swap fades; the first content is simply there.
    const bool swapping = emptyState_ != nullptr || player_ != nullptr;
    // Each branch retires the other page before creating its own, so one page exists at a time.
    // player_ and playerView_ point to the same widget and are set and cleared together.
    if (!track) {
        if (player_ != nullptr) {
            retire(player_);
            player_ = nullptr;
            playerView_ = nullptr;
        }
        // Built once and kept until a track arrives, so the question of which players are
        // installed is asked when the page is created and not on every refresh.
        if (emptyState_ == nullptr) {
            // Only a player installed here gets a button: one that cannot
            // open anything would look broken.
            QWidget* actions = nullptr;
            for (const auto& offer : Rules::emptyStateOffers()) {
                // An owned copy, because the button's action captures it and runs long after the
                // offer in this loop is gone.
                const std::string identifier(offer.bundleIdentifier);
                if (!audioService_.canOpenApplication(identifier)) {
                    continue;
                }
                // Created with the first offer that can be opened; if there is none, actions stays
                // null and the empty state gets no row.
                if (actions == nullptr) {
                    actions = new QWidget;
                    actions->setAttribute(Qt::WA_TranslucentBackground);
                    auto* row = new QHBoxLayout(actions);
                    row->setContentsMargins(0, 4, 0, 0);
                    row->setSpacing(8);
                }
                static_cast<QHBoxLayout*>(actions->layout())
                    ->addWidget(new TavrinSecondaryButton(
                        qs(loc(std::string(offer.titleKey))),
                        QString::fromLatin1(offer.symbol.data(), static_cast<qsizetype>(offer.symbol.size())),
                        false, false, std::nullopt,
                        [this, identifier] { audioService_.openApplication(identifier); }));
            }
            emptyState_ = new TavrinEmptyState(QStringLiteral("music.note"), qs(loc("music.noTrack")),
                                               qs(loc("music.noTrackHint")), actions, this);
            emptyState_->show();
            if (swapping) {
                pageFade_->start(emptyState_);
            }
        }
        place();
        return;
    }
    if (emptyState_ != nullptr) {
        retire(emptyState_);
        emptyState_ = nullptr;
    }
    // The player is kept from track to track. The cover depends on this: it compares the new song
    // with the one it shows and needs the old picture for its transition.
    if (player_ == nullptr) {
        playerView_ = new Player(*this, this);
        player_ = playerView_;
        playerView_->show();
        if (swapping) {
            pageFade_->start(playerView_);
        }
    }
    // Filled before the card sets its geometry; if that changes its size, the player lays itself
    // out again in its resizeEvent().
    playerView_->apply(*track);
    place();
}

void ZodizMusicPlayerCardView::place() {
    if (player_ != nullptr) {
        player_->setGeometry(rect());
    }
    if (emptyState_ != nullptr) {
        // Its buttons stay above where the notch lays a notice over the page.
        const double inset = Rules::emptyStateBottomInset(height(), emptyState_->sizeHint().height());
        // In a card 150 high, an inset of 40 leaves the page 110. An inset larger than the card
        // gives a height of 0 rather than a negative one.
        emptyState_->setGeometry(0, 0, width(), std::max(0, height() - px(inset)));
    }
}

#include "ZodizMusicPlayerCardView.moc"
