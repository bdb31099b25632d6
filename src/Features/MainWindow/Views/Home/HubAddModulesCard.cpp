/*
 * Runs a callback when a rounded, dashed card is clicked. The constructor stacks icon, title and
 * detail between two stretches and wires up the click; painting adds the outline, and the hit test
 * follows the same rounding. A theme change recolours the two texts by hand and asks for a
 * repaint, because the outline looks up its colour at paint time.
 */
#include "Features/MainWindow/Views/Home/HubAddModulesCard.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleIcon.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kGap = 8;
constexpr double kIconSize = 32;

} // namespace

HubAddModulesCard::HubAddModulesCard(std::function<void()> action, QWidget* parent)
    : ControlButton(parent), action_(std::move(action)) {
    setObjectName(QStringLiteral("hubAddModulesCard"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    const TavrinTheme theme = ViewEnvironment::theme(this);
    icon_ = new TavrinModuleIcon(QStringLiteral("plus"), false, kIconSize, this);
    title_ = new PlainTextBlock(QString::fromStdString(loc("hub.home.addModules")),
                                TavrinTextStyle::bodyStrong, theme.textPrimary(), this);
    title_->setAlignment(Qt::AlignHCenter);
    detail_ = new PlainTextBlock(QString::fromStdString(loc("hub.home.addModules.detail")),
                                 TavrinTextStyle::callout, theme.textSecondary(), this);
    detail_->setAlignment(Qt::AlignHCenter);
    // The card is the one button: its children take no clicks of their own.
    for (QWidget* child :
         {static_cast<QWidget*>(icon_), static_cast<QWidget*>(title_), static_cast<QWidget*>(detail_)}) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kGap);
    // Matching stretches at both ends share the spare height, so the group stays in the middle
    // however tall the grid makes the card.
    column->addStretch(1);
    column->addWidget(icon_, 0, Qt::AlignHCenter);
    column->addWidget(title_);
    column->addWidget(detail_);
    column->addStretch(1);

    // paintEvent does not draw this text; it makes the title readable through the button itself,
    // although the visible title is a separate child.
    setText(title_->text());
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a card built without an action ignores the
        // click.
        if (action_) {
            action_();
        }
    });
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    applyTheme();
}

HubAddModulesCard::~HubAddModulesCard() = default;

QString HubAddModulesCard::titleText() const {
    return title_->text();
}

QString HubAddModulesCard::detailText() const {
    return detail_->text();
}

QSize HubAddModulesCard::sizeHint() const {
    return {240, 200};
}

void HubAddModulesCard::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_->setColor(theme.textPrimary());
    detail_->setColor(theme.textSecondary());
    update();
}

void HubAddModulesCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TavrinTheme theme = ViewEnvironment::theme(this);
    // Drawn inside the edge: the 1-point line sits half a point in.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPen pen(toQColor(theme.strongLine()), 1);
    // Dash lengths count in pen widths: at width 1 the line draws 5 and skips 4.
    pen.setDashPattern({5, 4});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, kRadius, kRadius);
}

bool HubAddModulesCard::hitButton(const QPoint& pos) const {
    // With a radius of 16, the point (1, 1) lies about 21 from the corner's centre at (16, 16) and
    // misses the card, while (8, 8) lies about 11 away and hits.
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    return card.contains(QPointF(pos));
}
