#include "Features/Settings/Views/Sections/SwitchDependentRow.h"

#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <algorithm>
#include <cmath>

SwitchDependentRow::SwitchDependentRow(QWidget* content, bool isShown, QWidget* parent)
    : QWidget(parent), content_(content), frameClock_(this), amount_(frameClock_, isShown ? 1 : 0) {
    setAttribute(Qt::WA_TranslucentBackground);
    content_->setParent(this);
    content_->installEventFilter(this);
    content_->show();
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A frame moves the content and its fade, which repaint themselves.
    frameClock_.setRepaint([] {});
    setVisible(isShown);
}

SwitchDependentRow::~SwitchDependentRow() = default;

void SwitchDependentRow::setContent(QWidget* content) {
    if (fade_ != nullptr) {
        content_->setGraphicsEffect(nullptr);
        fade_ = nullptr;
    }
    delete content_;
    content_ = content;
    content_->setParent(this);
    content_->installEventFilter(this);
    content_->show();
    if (isAnimating()) {
        fade_ = new QGraphicsOpacityEffect(content_);
        fade_->setOpacity(std::clamp(amount_.value(), 0.0, 1.0));
        content_->setGraphicsEffect(fade_);
    }
    placeContent();
    updateGeometry();
}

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

int SwitchDependentRow::contentHeight(int width) const {
    if (content_->hasHeightForWidth() && width > 0) {
        return content_->heightForWidth(width);
    }
    // A content of fixed height may have no size hint of its own.
    return std::max(content_->sizeHint().height(), content_->minimumHeight());
}

int SwitchDependentRow::heightForWidth(int width) const {
    const double shown = std::clamp(amount_.value(), 0.0, 1.0);
    return static_cast<int>(std::lround(shown * contentHeight(width)));
}

QSize SwitchDependentRow::sizeHint() const {
    const int width = this->width() > 0 ? this->width() : content_->sizeHint().width();
    return {content_->sizeHint().width(), heightForWidth(width)};
}

QSize SwitchDependentRow::minimumSizeHint() const {
    return {content_->minimumSizeHint().width(), 0};
}

bool SwitchDependentRow::eventFilter(QObject* watched, QEvent* event) {
    // The content's own layout changed (a hint, the preview): so does the row.
    if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        placeContent();
        updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

void SwitchDependentRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeContent();
}

// Opening from the top: the content keeps its full height and the row
// shows as much of it as it has room for.
void SwitchDependentRow::placeContent() {
    content_->setGeometry(0, 0, width(), contentHeight(width()));
}
