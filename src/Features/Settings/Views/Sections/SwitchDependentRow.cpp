#include "Features/Settings/Views/Sections/SwitchDependentRow.h"

#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QGraphicsOpacityEffect>
#include <algorithm>
#include <cmath>

SwitchDependentRow::SwitchDependentRow(QWidget* content, bool isShown, QWidget* parent)
    : QWidget(parent), content_(content), frameClock_(this), amount_(frameClock_, isShown ? 1 : 0) {
    setAttribute(Qt::WA_TranslucentBackground);
    content_->setParent(this);
    content_->show();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A frame moves the content and its fade, which repaint themselves.
    frameClock_.setRepaint([] {});
    setVisible(isShown);
}

SwitchDependentRow::~SwitchDependentRow() = default;

void SwitchDependentRow::setShown(bool isShown, bool animated) {
    if (isShown == this->isShown() && !isAnimating()) {
        return;
    }
    if (!animated) {
        amount_.jumpTo(isShown ? 1 : 0);
        settle();
        return;
    }
    if (fade_ == nullptr) {
        fade_ = new QGraphicsOpacityEffect(content_);
        content_->setGraphicsEffect(fade_);
    }
    amount_.animateTo(isShown ? 1 : 0, TavrinMotion::standard(ViewTiming::reducesMotion()));
    show();
    onFrame();
    if (!frames_.isActive()) {
        frames_ = frameClock_.subscribe([this](double) { onFrame(); });
    }
}

void SwitchDependentRow::onFrame() {
    if (!isAnimating()) {
        settle();
        return;
    }
    // A spring overshoots: the content never grows past its own height.
    fade_->setOpacity(std::clamp(amount_.value(), 0.0, 1.0));
    updateGeometry();
}

void SwitchDependentRow::settle() {
    frames_.cancel();
    if (fade_ != nullptr) {
        // At rest the content draws without the effect's extra pass.
        fade_ = nullptr;
        content_->setGraphicsEffect(nullptr);
    }
    setVisible(isShown());
    updateGeometry();
}

int SwitchDependentRow::contentHeight() const {
    return content_->sizeHint().height();
}

QSize SwitchDependentRow::sizeHint() const {
    const double shown = std::clamp(amount_.value(), 0.0, 1.0);
    return {content_->sizeHint().width(), static_cast<int>(std::lround(shown * contentHeight()))};
}

QSize SwitchDependentRow::minimumSizeHint() const {
    return {content_->minimumSizeHint().width(), sizeHint().height()};
}

void SwitchDependentRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Opening from the top: the content keeps its full height and the row
    // shows as much of it as it has room for.
    content_->setGeometry(0, 0, width(), contentHeight());
}
