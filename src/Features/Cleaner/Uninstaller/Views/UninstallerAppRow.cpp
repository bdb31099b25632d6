#include "Features/Cleaner/Uninstaller/Views/UninstallerAppRow.h"

#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ElidedLine.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace Layout = UninstallerScreenLayout;

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

UninstallerAppRow::UninstallerAppRow(std::function<void()> select, QWidget* parent)
    : QWidget(parent), select_(std::move(select)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(static_cast<int>(Layout::kRowHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    const int side = static_cast<int>(Layout::kRowSideInset);
    row->setContentsMargins(side, 0, side, 0);
    row->setSpacing(static_cast<int>(Layout::kRowSpacing));

    const int iconSide = static_cast<int>(Layout::kRowIconSize);
    icon_ = new QLabel(this);
    icon_->setFixedSize(iconSide, iconSide);
    icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon_, 0, Qt::AlignVCenter);

    auto* lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    name_ = new ElidedLine(TavrinTextStyle::bodyStrong, Qt::ElideRight, Qt::AlignLeft, this);
    lastUsed_ = new ElidedLine(TavrinTextStyle::callout, Qt::ElideRight, Qt::AlignLeft, this);
    lines->addStretch(1);
    lines->addWidget(name_);
    lines->addWidget(lastUsed_);
    lines->addStretch(1);
    row->addLayout(lines, 1);

    size_ = new ElidedLine(TavrinTextStyle::metricOf(Layout::kRowSizeSize, TavrinFontWeight::semibold),
                           Qt::ElideRight, Qt::AlignRight, this);
    size_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(size_, 0, Qt::AlignVCenter);

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    apply();
}

UninstallerAppRow::~UninstallerAppRow() = default;

void UninstallerAppRow::setContent(Content content) {
    if (content == content_) {
        return;
    }
    content_ = std::move(content);
    apply();
}

void UninstallerAppRow::setIcon(const QImage& icon) {
    const int side = static_cast<int>(Layout::kRowIconSize);
    const qreal ratio = devicePixelRatioF();
    QImage scaled = icon.scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    icon_->setPixmap(QPixmap::fromImage(scaled));
}

void UninstallerAppRow::apply() {
    ++applies_;
    name_->setText(qs(content_.name));
    lastUsed_->setText(qs(content_.lastUsed));
    size_->setText(qs(content_.size));
    size_->setFixedWidth(size_->sizeHint().width());
    setAccessibleName(qs(content_.name).toHtmlEscaped());
    applyTheme();
}

void UninstallerAppRow::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    name_->setColor(toQColor(theme.textPrimary()));
    lastUsed_->setColor(toQColor(theme.textTertiary()));
    size_->setColor(toQColor(theme.textPrimary()));
    update();
}

void UninstallerAppRow::paintEvent(QPaintEvent*) {
    if (!content_.isSelected) {
        return;
    }
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(theme.controlOn()));
    painter.drawPath(ControlPainting::roundedShape(QRectF(rect()), Layout::kRowCornerRadius));
    painter.setBrush(toQColor(theme.accent()));
    const QRectF bar(0, Layout::kRowBarInset, Layout::kRowBarWidth, height() - 2 * Layout::kRowBarInset);
    painter.drawPath(ControlPainting::roundedShape(bar, Layout::kRowBarWidth / 2));
}

void UninstallerAppRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    pressed_ = true;
}

void UninstallerAppRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    pressed_ = false;
    if (rect().contains(event->position().toPoint()) && select_) {
        // The list may refill this row from inside the action.
        const auto select = select_;
        select();
    }
}
