#pragma once

#include <QWidget>

class ModuleRegistry;
class TavrinWindowState;

// The hub window's module gallery: every registered module as a row with its
// switch, a search field over the rows, and the chosen module's detail pane.
// Main thread only; the state and the registry must outlive the view.
class HubGalleryView final : public QWidget {
    Q_OBJECT

public:
    HubGalleryView(TavrinWindowState& state, ModuleRegistry& registry, QWidget* parent = nullptr);
    ~HubGalleryView() override;

private:
    TavrinWindowState& state_;
    ModuleRegistry& registry_;
};
