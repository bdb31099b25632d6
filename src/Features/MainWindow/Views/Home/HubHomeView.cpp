#include "Features/MainWindow/Views/Home/HubHomeView.h"

#include "Features/MainWindow/Views/Home/HubAddModulesCard.h"
#include "Features/MainWindow/Views/Home/HubHomeHeader.h"

namespace {

HubHomeView::Services sharedServices(platform::BootTimeScheduler& timers) {
    HubHomeView::Services services;
    services.timers = &timers;
    return services;
}

} // namespace

HubHomeView::HubHomeView(TavrinWindowState& state, ModuleRegistry& registry, SystemMonitorService& monitor,
                         platform::BootTimeScheduler& timers, QWidget* parent)
    : HubHomeView(state, registry, monitor, sharedServices(timers), parent) {}

HubHomeView::HubHomeView(TavrinWindowState& state, ModuleRegistry& registry, SystemMonitorService& monitor,
                         Services services, QWidget* parent)
    : QWidget(parent), state_(state), registry_(registry), monitor_(monitor), services_(std::move(services)) {
}

HubHomeView::~HubHomeView() = default;

std::optional<double> HubHomeView::freeDiskGB() const {
    return std::nullopt;
}

HubAddModulesCard* HubHomeView::addModulesCard() const {
    return nullptr;
}

std::optional<std::string> HubHomeView::noticeText() const {
    return notice_ ? std::optional<std::string>(notice_->text) : std::nullopt;
}

void HubHomeView::showNotice(const std::string&) {}
void HubHomeView::openModule(TavrinModuleID) {}
void HubHomeView::openSuggestion(const HubSuggestion&) {}
void HubHomeView::dismissSuggestion(const HubSuggestion&) {}
void HubHomeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
}
void HubHomeView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
}
void HubHomeView::refresh() {}
void HubHomeView::rebuildGrid() {}
void HubHomeView::refreshSuggestion() {}
void HubHomeView::refreshStrip() {}
void HubHomeView::refreshHeader() {}
void HubHomeView::placeGrid() {}
void HubHomeView::placeNotice() {}
QWidget* HubHomeView::makeSlot(const HubHomeSlot&) {
    return nullptr;
}
