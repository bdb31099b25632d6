/*
 * Draws a checkmark seal that grows to full size once in its life. The widget's fixed side comes
 * from the point size and the text scale, while scale_ shrinks only the glyph painted inside it,
 * so the landing moves nothing around it. The first showEvent starts the landing, and landed_
 * keeps later ones from repeating it.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizCelebrationSeal.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr double kScaleBeforeLanding = 0.4;
constexpr TavrinAnimationCurve kLanding = TavrinAnimationCurve::spring(0.35, 0.55);

} // namespace

ZodizCelebrationSeal::ZodizCelebrationSeal(double size, QWidget* parent)
    : QWidget(parent), size_(size), frameClock_(this),
      scale_(frameClock_, ViewTiming::reducesMotion() ? 1 : kScaleBeforeLanding) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QString::fromStdString(loc("zodiz.closed.blockDone")));
    fitSide();
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        // The text scale is the one change that alters the side; the others need no more than a
        // repaint with the current colour.
        if ((changes & ViewEnvironment::textScaleChanged) != 0) {
            fitSide();
        }
        update();
    });
}

ZodizCelebrationSeal::~ZodizCelebrationSeal() = default;

void ZodizCelebrationSeal::setPointSize(double size) {
    if (size == size_) {
        return;
    }
    size_ = size;
    fitSide();
    update();
}

void ZodizCelebrationSeal::fitSide() {
    const auto s = static_cast<int>(std::ceil(side()));
    setFixedSize(s, s);
}

double ZodizCelebrationSeal::side() const {
    return TavrinTextStyle::system(size_, TavrinFontWeight::semibold)
        .scaledSize(ViewEnvironment::textScale(this));
}

QSize ZodizCelebrationSeal::sizeHint() const {
    const auto s = static_cast<int>(std::ceil(side()));
    return {s, s};
}

void ZodizCelebrationSeal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (landed_) {
        return;
    }
    landed_ = true;
    if (ViewTiming::reducesMotion()) {
        // Needed even though the constructor checks the same setting: if motion was reduced only
        // after that, the scale still stands at 0.4.
        scale_.jumpTo(1);
    } else {
        scale_.animateTo(1, kLanding);
    }
}

void ZodizCelebrationSeal::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The glyph shrinks about the widget's centre: a side of 20 at scale 0.4 is drawn 8 wide,
    // starting 6 from the left.
    const double s = side() * scale_.value();
    const QRectF glyph(width() / 2.0 - s / 2, height() / 2.0 - s / 2, s, s);
    SymbolImage::paint(painter, glyph, "checkmark.seal.fill",
                       toQColor(ViewEnvironment::theme(this).successText()));
}
