/*
 * Draws the shared pieces by hand with QPainter and connects a view to the music, focus and theme
 * sources it depends on. The artwork, plate, chip and shadow host look their theme up at paint
 * time, while the titles keep the colours they were built with, so their owner must rebuild them
 * or recolour them after a theme change. Sizes come in as doubles and are rounded to whole pixels
 * where Qt needs integers.
 */
#include "Features/Zodiz/Hub/Views/ZodizHubPieces.h"

#include "Core/Modules/TavrinContext.h"
#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/RGBAImageQt.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

// Nothing is called at once: the caller has to run its own first refresh. The closures hold copies
// of the two callbacks, so passing temporaries is fine, but whatever those callbacks capture must
// live as long as the subscriptions. Both `subscriptions` and `environment` are therefore best
// owned by the view itself.
void zodizHubWatch(QWidget* view, AudioMediaServiceProtocol& audio, TavrinContext& context,
                   platform::Published<TavrinTheme>& zodizTheme, platform::SubscriptionSet& subscriptions,
                   platform::Subscription& environment, const std::function<void()>& refresh,
                   const std::function<void()>& applyTheme) {
    // The generic parameter lets one closure serve publishers of different value types; the value
    // is dropped because `refresh` reads the current state again.
    const auto onChange = [refresh](const auto&) { refresh(); };
    subscriptions.add(audio.currentTrack().subscribeChanges(onChange));
    subscriptions.add(audio.isPlaying().subscribeChanges(onChange));
    subscriptions.add(audio.activeAppName().subscribeChanges(onChange));
    subscriptions.add(context.isFocusSessionRunning.subscribeChanges(onChange));
    subscriptions.add(zodizTheme.subscribeChanges([applyTheme](const TavrinTheme&) { applyTheme(); }));
    environment = ViewEnvironment::subscribe(view, [applyTheme](ViewEnvironment::Changes changes) {
        // The environment reports its changes as bit flags, so a notice that carries no theme bit
        // is ignored here.
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
}

bool zodizHubSameTrack(const std::optional<TrackInfo>& shown, const std::optional<TrackInfo>& current) {
    // Two empty values count as the same, one empty and one set do not, and two set values are
    // compared with TrackInfo's own equality. The has_value tests come first so that neither
    // optional is dereferenced while empty.
    return current.has_value() == shown.has_value() && (!current.has_value() || *current == *shown);
}

namespace {

using ControlPainting::roundedShape;

// Rounds to the nearest whole pixel with halves going away from zero, so 12.5 becomes 13.
int points(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

// The cover is converted to a QImage once, here, so painting does not repeat the conversion. The
// image cannot be replaced later: a new cover needs a new widget.
ZodizHubArtwork::ZodizHubArtwork(std::shared_ptr<const platform::RGBAImage> image, double side, double radius,
                                 Placeholder placeholder, QWidget* parent)
    : QWidget(parent), image_(toQImage(image)), side_(side), radius_(radius), placeholder_(placeholder) {
    installAccessibleInterface<ZodizHubArtwork, DecorativeAccessible>();
    setFixedSize(points(side), points(side));
}

// The corner radius stays as it was; the new side also feeds the size of the plain placeholder's
// symbol.
void ZodizHubArtwork::setSide(double side) {
    side_ = side;
    setFixedSize(points(side), points(side));
    update();
}

void ZodizHubArtwork::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    const QPainterPath shape = roundedShape(bounds, radius_);
    // The clip must be set before the cover is drawn, since the cover usually reaches past the
    // square and has to be cut to the rounded corners.
    painter.setClipPath(shape);
    if (image_.has_value()) {
        // Fill the square, keeping the aspect ratio; the overflow is cut.
        const QSizeF scaled = QSizeF(image_->size()).scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
        // Centring the enlarged image makes the cut even: a 200 by 100 cover in a 104 square
        // scales to 208 by 104 and starts at x = 52 - 104 = -52, losing 52 on the left and 52 on
        // the right.
        const QRectF target(bounds.center().x() - scaled.width() / 2,
                            bounds.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, *image_);
        return;
    }
    QColor symbol;
    double symbolSize = 0;
    if (placeholder_ == Placeholder::accent) {
        QLinearGradient gradient(bounds.topLeft(), bounds.bottomRight());
        gradient.setColorAt(0, toQColor(theme.accent()));
        gradient.setColorAt(1, toQColor(theme.accentEnd()));
        painter.fillPath(shape, gradient);
        symbol = toQColor(theme.onAccent());
        // Multiplies the theme colour's own alpha instead of replacing it, so a colour that is
        // already translucent stays so in proportion.
        symbol.setAlphaF(symbol.alphaF() * 0.7f);
        symbolSize = 34;
    } else {
        painter.fillPath(shape, toQColor(theme.control()));
        symbol = toQColor(theme.textTertiary());
        // The symbol takes at most half the side: 12 on a 24 cover, but 18 on a 56 one, where half
        // would be 28. The text scale below is applied after this cap and may take the symbol past
        // it.
        symbolSize = std::min(18.0, side_ / 2);
    }
    symbolSize *= ViewEnvironment::textScale(this);
    const QRectF glyph(bounds.center().x() - symbolSize / 2, bounds.center().y() - symbolSize / 2, symbolSize,
                       symbolSize);
    SymbolImage::paint(painter, glyph, "music.note", symbol);
}

ZodizHubSymbolPlate::ZodizHubSymbolPlate(const QString& symbol, double side, double radius, double symbolSize,
                                         QWidget* parent)
    : QWidget(parent), symbol_(symbol), radius_(radius), symbolSize_(symbolSize) {
    installAccessibleInterface<ZodizHubSymbolPlate, DecorativeAccessible>();
    setFixedSize(points(side), points(side));
}

// Looked up from the theme on each call and not stored, so painting and callers go through the
// same rule.
QColor ZodizHubSymbolPlate::symbolColor() const {
    return toQColor(ViewEnvironment::theme(this).textTertiary());
}

void ZodizHubSymbolPlate::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillPath(roundedShape(bounds, radius_), toQColor(theme.control()));
    const double size = symbolSize_ * ViewEnvironment::textScale(this);
    const QRectF glyph(bounds.center().x() - size / 2, bounds.center().y() - size / 2, size, size);
    SymbolImage::paint(painter, glyph, symbol_.toStdString(), symbolColor());
}

// The label is a child without a layout; resizeEvent places it. The subscription is kept in a
// member so that it lasts as long as the chip.
ZodizHubChip::ZodizHubChip(const QString& text, double horizontalPadding, double height, QWidget* parent)
    : QWidget(parent), label_(new PlainTextBlock(text, TavrinTextStyle::callout, {}, this)),
      padding_(horizontalPadding), height_(height) {
    label_->setLineLimit(1);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
        // Runs for every environment change, not just a new theme, because others, such as the
        // text scale, can alter the label's natural width and with it the size hint.
        updateGeometry();
    });
    applyTheme();
    setFixedHeight(points(height_));
}

QString ZodizHubChip::text() const {
    return label_->text();
}

void ZodizHubChip::setText(const QString& text) {
    label_->setText(text);
    updateGeometry();
}

QSize ZodizHubChip::sizeHint() const {
    // A label 60 wide with a padding of 10 asks for 80, and resizeEvent then gives the label its
    // 60 back.
    return {label_->naturalWidth() + points(2 * padding_), points(height_)};
}

void ZodizHubChip::applyTheme() {
    label_->setColor(ViewEnvironment::theme(this).textSecondary());
    update();
}

void ZodizHubChip::resizeEvent(QResizeEvent*) {
    const int pad = points(padding_);
    // The line is never taller than the chip, so the offset below cannot turn negative: a 16 high
    // line in a 24 high chip sits at y = 4. The width is likewise held at zero when the chip is
    // narrower than its padding.
    const int lineHeight = std::min(label_->sizeHint().height(), height());
    label_->setGeometry(pad, (height() - lineHeight) / 2, std::max(0, width() - 2 * pad), lineHeight);
}

void ZodizHubChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    // A radius of half the height makes both ends full half circles.
    painter.fillPath(roundedShape(bounds, bounds.height() / 2),
                     toQColor(ViewEnvironment::theme(this).control()));
}

// Shadows add up and are painted in the order they were added; there is no way to remove one. The
// target is kept as a plain pointer, so it must stay alive for as long as this host can paint.
void ZodizHubShadowHost::addShadow(QWidget* target, double radius, double opacity, double blur,
                                   double offsetY) {
    shadows_.push_back({target, radius, opacity, blur, offsetY});
    update();
}

void ZodizHubShadowHost::paintEvent(QPaintEvent*) {
    if (shadows_.empty()) {
        return;
    }
    QColor color = toQColor(ViewEnvironment::theme(this).accent());
    // The accent's own alpha is read once before the loop, because each pass overwrites the alpha
    // of `color`. Without it, the second shadow would be weakened by the first one's opacity.
    const float alpha = color.alphaF();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Shadow& shadow : shadows_) {
        // isHidden is true for a target that was itself hidden, not for one whose parent is merely
        // not on screen.
        if (shadow.target->isHidden()) {
            continue;
        }
        // mapTo converts through any widgets in between, so a target may be nested deeper than a
        // direct child, but it has to have this host as an ancestor.
        const QRectF frame(shadow.target->mapTo(this, QPoint(0, 0)), QSizeF(shadow.target->size()));
        color.setAlphaF(alpha * static_cast<float>(shadow.opacity));
        ControlPainting::softShadow(painter, frame, shadow.radius, color, shadow.blur, shadow.offsetY);
    }
}

ZodizHubTitles::ZodizHubTitles(const Line& title, const Line& artist, double spacing, QWidget* parent)
    : QWidget(parent), title_(new PlainTextBlock(title.text, title.style, title.color, this)),
      artist_(new PlainTextBlock(artist.text, artist.style, artist.color, this)) {
    // The label function is bound as a template argument, so the combined element asks spokenLabel
    // for its text instead of storing a copy.
    installAccessibleInterface<
        ZodizHubTitles,
        CombinedAccessible<ZodizHubTitles, &ZodizHubTitles::spokenLabel, QAccessible::StaticText>>();
    title_->setLineLimit(2);
    artist_->setLineLimit(1);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(points(spacing));
    stack->addWidget(title_);
    stack->addWidget(artist_);
}

QString ZodizHubTitles::spokenLabel() const {
    QStringList parts;
    for (const PlainTextBlock* line : {title_, artist_}) {
        // Empty lines are skipped before joining, so a title "Song" without an artist is read as
        // "Song", with no trailing comma.
        if (!line->text().isEmpty()) {
            parts.append(line->text());
        }
    }
    return parts.join(QStringLiteral(", "));
}
