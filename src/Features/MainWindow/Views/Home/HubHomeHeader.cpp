#include "Features/MainWindow/Views/Home/HubHomeHeader.h"

HubHomeHeader::HubHomeHeader(CaffeineHardwareService& caffeine, TavrinActionCenter& actions, QWidget* parent)
    : QWidget(parent), caffeine_(caffeine), actions_(actions) {}

HubHomeHeader::~HubHomeHeader() = default;

void HubHomeHeader::setActiveCount(int count) {
    activeCount_ = count;
}
void HubHomeHeader::setFreeDiskGB(std::optional<double> gigabytes) {
    freeDiskGB_ = gigabytes;
}
void HubHomeHeader::setHour(int hour) {
    hour_ = hour;
}
QString HubHomeHeader::greetingText() const {
    return {};
}
QString HubHomeHeader::statusText() const {
    return {};
}
bool HubHomeHeader::showsAwakeChip() const {
    return false;
}
QWidget* HubHomeHeader::keepAwakeButton() const {
    return keepAwake_;
}
TavrinSecondaryButton* HubHomeHeader::lockButton() const {
    return lock_;
}
TavrinToggle* HubHomeHeader::keepAwakeToggle() const {
    return toggle_;
}
void HubHomeHeader::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
}
void HubHomeHeader::refreshStatus() {}
void HubHomeHeader::applyKeepAwake(bool) {}
void HubHomeHeader::applyTheme() {}
