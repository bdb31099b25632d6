#include "Features/MainWindow/Views/Home/HubAddModulesCard.h"

#include <QLabel>

HubAddModulesCard::HubAddModulesCard(std::function<void()> action, QWidget* parent)
    : QWidget(parent), action_(std::move(action)) {}

HubAddModulesCard::~HubAddModulesCard() = default;

QString HubAddModulesCard::titleText() const {
    return {};
}
QString HubAddModulesCard::detailText() const {
    return {};
}
void HubAddModulesCard::trigger() {
    if (action_) {
        action_();
    }
}
void HubAddModulesCard::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
}
void HubAddModulesCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
}
void HubAddModulesCard::keyPressEvent(QKeyEvent* event) {
    QWidget::keyPressEvent(event);
}
void HubAddModulesCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
}
void HubAddModulesCard::applyTheme() {}
