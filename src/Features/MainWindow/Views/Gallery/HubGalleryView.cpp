#include "Features/MainWindow/Views/Gallery/HubGalleryView.h"

HubGalleryView::HubGalleryView(TavrinWindowState& state, ModuleRegistry& registry, QWidget* parent)
    : QWidget(parent), state_(state), registry_(registry) {}

HubGalleryView::~HubGalleryView() = default;
