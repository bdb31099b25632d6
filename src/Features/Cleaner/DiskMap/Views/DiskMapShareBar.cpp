/*
 * Paints three capsules over one another from the same left edge: the track at full width, then
 * the used share, then the home share. The split comes from DiskMapShareBarLayout at each paint,
 * worked out from the stored figures and the current width, so a resize needs no cached geometry.
 */
#include "Features/Cleaner/DiskMap/Views/DiskMapShareBar.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QPainter>

DiskMapShareBar::DiskMapShareBar(std::int64_t home, CleanerDiskSpace disk, QWidget* parent)
    : QWidget(parent), home_(home), disk_(std::move(disk)) {
    installAccessibleInterface<DiskMapShareBar, DecorativeAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

DiskMapShareBar::~DiskMapShareBar() = default;

void DiskMapShareBar::setValues(std::int64_t home, CleanerDiskSpace disk) {
    // Equal figures cause no repaint, so a caller may pass the same values on each refresh.
    if (home == home_ && disk == disk_) {
        return;
    }
    home_ = home;
    disk_ = std::move(disk);
    update();
}

DiskMapShareBarLayout::Widths DiskMapShareBar::widths() const {
    return DiskMapShareBarLayout::widths(home_, disk_, width());
}

// With both hints at zero the layout that holds the bar must give it a height and a least width,
// or it can shrink to nothing.
QSize DiskMapShareBar::sizeHint() const {
    return {0, 0};
}

QSize DiskMapShareBar::minimumSizeHint() const {
    return {0, 0};
}

void DiskMapShareBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const TavrinRGB tertiary = theme.textTertiary();
    const DiskMapShareBarLayout::Widths bar = widths();
    const double h = height();
    const auto capsule = [&](double width, const TavrinRGB& color) {
        // A share of nothing draws nothing, not a dot.
        if (width <= 0) {
            return;
        }
        painter.setBrush(toQColor(color));
        painter.drawPath(ControlPainting::roundedShape(QRectF(0, 0, width, h), h / 2));
    };
    // Widest first: each later capsule covers the left part of the one before.
    capsule(width(), theme.track());
    capsule(bar.used, tertiary.withAlpha(tertiary.alpha * DiskMapShareBarLayout::kUsedOpacity));
    capsule(bar.home, tertiary);
}
