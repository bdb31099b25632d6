/*
 * Draws a translucent veil and a dashed frame over its whole area, with a symbol and two lines of
 * text centred on top. The constructor builds the children and applies the theme once; later theme
 * changes, palette changes and polishing apply it again. The veil and frame read the theme at each
 * paint, so they need only a repaint.
 */
#include "Features/MainWindow/Views/HubTrayDropZone.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

HubTrayDropZone::HubTrayDropZone(QWidget* parent)
    : QWidget(parent), symbol_(nullptr),
      title_(new PlainTextBlock(QString::fromStdString(loc("hub.tray.drop.title")), TavrinTextStyle::title2,
                                {}, this)),
      detail_(new PlainTextBlock(QString::fromStdString(loc("hub.tray.drop.detail")), TavrinTextStyle::body,
                                 {}, this)) {
    // A cue only: pointer events and the drop go to the window below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    auto* symbol = new SymbolImage(QStringLiteral("tray.and.arrow.down.fill"), this);
    symbol->setPointSize(30);
    symbol->setObjectName(QStringLiteral("dropSymbol"));
    title_->setAlignment(Qt::AlignHCenter);
    detail_->setAlignment(Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 28, 28, 28);
    layout->setSpacing(10);
    // This stretch and the one after the texts share the spare height equally, which keeps the
    // group centred vertically.
    layout->addStretch();
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    layout->addWidget(title_, 0, Qt::AlignHCenter);
    layout->addWidget(detail_, 0, Qt::AlignHCenter);
    layout->addStretch();
    // One element for assistive tools: the three read as one sentence.
    setAccessibleName(title_->text() + QStringLiteral(". ") + detail_->text());
    applyTheme();
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); });
}

HubTrayDropZone::~HubTrayDropZone() = default;

void HubTrayDropZone::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    // The symbol is looked up by the object name given in the constructor, so the two strings must
    // stay the same; if they differ, the symbol silently keeps its old colour.
    if (auto* symbol = findChild<SymbolImage*>(QStringLiteral("dropSymbol"))) {
        symbol->setColor(toQColor(theme.accentText()));
    }
    title_->setColor(theme.textPrimary());
    detail_->setColor(theme.textSecondary());
    update();
}

// With an inset of 14 the path runs 15 points in from each edge, so the 2-point stroke covers 14
// to 16. A zone of 400 by 300 gives a frame of 370 by 270.
QRectF HubTrayDropZone::frameRect() const {
    // The stroke lies inside the rectangle's edge: half the line further in.
    return QRectF(rect()).adjusted(kFrameInset + 1, kFrameInset + 1, -kFrameInset - 1, -kFrameInset - 1);
}

void HubTrayDropZone::paintEvent(QPaintEvent* /*event*/) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor veil = toQColor(theme.window());
    // At 82 percent the window underneath still shows faintly through the veil.
    veil.setAlphaF(0.82F);
    painter.fillRect(rect(), veil);
    QPen pen(toQColor(theme.accent()), 2);
    pen.setDashPattern({4.0, 3.0}); // 8 on, 6 off at a width of 2
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frameRect(), 15, 15);
}

// Reapplies the colours, then lets the base class handle the event as well.
bool HubTrayDropZone::event(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::Polish) {
        applyTheme();
    }
    return QWidget::event(event);
}
