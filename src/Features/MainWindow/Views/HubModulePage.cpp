#include "Features/MainWindow/Views/HubModulePage.h"

#include <QPaintEvent>

class HubModulePage::Impl {};

HubModulePage::HubModulePage(Dependencies /*dependencies*/, TavrinWindowState::Section section,
                             QWidget* parent)
    : QWidget(parent), section_(section) {}

HubModulePage::~HubModulePage() = default;

std::vector<QString> HubModulePage::surfaceTexts() const {
    return {};
}

bool HubModulePage::showsSurfacesTitle() const {
    return false;
}

void HubModulePage::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
}

void HubModulePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
}
