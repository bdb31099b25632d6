#include "Features/MainWindow/Views/Connections/HubHomeConnectionsStrip.h"

#include <utility>

HubHomeConnectionsStrip::HubHomeConnectionsStrip(ModuleRegistry& registry, TavrinContext& context,
                                                 SystemMonitorService& monitor, std::function<void()> openAll,
                                                 QWidget* parent)
    : QWidget(parent), registry_(registry), context_(context), monitor_(monitor),
      openAll_(std::move(openAll)) {}

HubHomeConnectionsStrip::~HubHomeConnectionsStrip() = default;
