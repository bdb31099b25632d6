#pragma once

#include "Core/Modules/TavrinModuleDescriptor.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Platform/Published.h"

#include <QWidget>
#include <vector>

class HubIntroPresenter;
class ModuleRegistry;
class QLabel;
class TavrinThemeResolver;

// A module's page in the hub window: a header bar with the module's name,
// the places that show it, its tab control and the replay of its
// introduction; a one-point line; then the view of the selected tab. Only
// that view exists: switching tabs builds the new one and drops the old.
// Main thread only.
class HubModulePage final : public QWidget {
    Q_OBJECT

public:
    struct Dependencies {
        TavrinWindowState& state;
        ModuleRegistry& registry;
        TavrinThemeResolver& themeResolver;
        HubIntroPresenter& intro;
        // The module's tabs and their views; none: a page without tabs.
        TavrinHubPage page;
    };

    // A section without a module gives an empty page.
    HubModulePage(Dependencies dependencies, TavrinWindowState::Section section, QWidget* parent = nullptr);
    ~HubModulePage() override;

    TavrinWindowState::Section section() const { return section_; }
    // The header bar and the page under it (null for a section with no module).
    QWidget* bar() const { return bar_; }
    QWidget* tabControl() const { return tabs_; }
    QWidget* content() const { return content_; }
    QWidget* replayButton() const { return replay_; }
    // The surface chips' texts as shown.
    std::vector<QString> surfaceTexts() const;
    // Whether the "shown in" label before the chips fits and shows.
    bool showsSurfacesTitle() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
    TavrinWindowState::Section section_;
    QWidget* bar_ = nullptr;
    QWidget* tabs_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* replay_ = nullptr;
};
