#include "Features/MainWindow/Views/Connections/HubConnectionsView.h"

HubConnectionsView::HubConnectionsView(QWidget* parent) : QWidget(parent) {}

HubConnectionsView::~HubConnectionsView() = default;
