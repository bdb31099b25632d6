#pragma once

#include "Core/Modules/TavrinAnyView.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Platform/Published.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class PlainTextBlock;
class TavrinIconTile;
class TavrinToggle;

// One module of the gallery's list: a button (icon tile, name, status line)
// that selects it, and its switch. The tile shows whether the module is on,
// the fill whether it is selected. The status line is the module's own
// status view while it is on and has one, else its description while on,
// else the off text; it is one line in the callout style and the secondary
// colour, and is made again only when the module goes on or off. Flipping
// the switch only reports: the caller decides what the switch then shows.
// Main thread only.
class HubGalleryRow final : public QWidget {
    Q_OBJECT

public:
    // Builds the module's status view; may answer the empty view.
    using StatusBuilder = std::function<TavrinAnyView()>;

    HubGalleryRow(TavrinModuleManifest manifest, std::function<void()> onSelect,
                  std::function<void(bool)> onSwitch, QWidget* parent = nullptr);
    ~HubGalleryRow() override;

    TavrinModuleID module() const { return manifest_.id; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isActive() const { return active_; }
    // Shows the module on or off; the status line is made again only when
    // that changes (or on the first call).
    void setActive(bool active, const StatusBuilder& status);

    // The parts, for tests.
    QAbstractButton* button() const;
    TavrinToggle* toggle() const { return toggle_; }
    TavrinIconTile* iconTile() const { return icon_; }
    QString nameText() const;
    // The status line's text as shown (a status view's own text included).
    QString statusText() const;
    // The module's own status view, while it shows.
    QWidget* statusView() const { return statusView_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Button;

    void applyTheme();

    TavrinModuleManifest manifest_;
    std::function<void(bool)> onSwitch_;
    bool selected_ = false;
    std::optional<bool> activeShown_;
    bool active_ = false;
    Button* button_ = nullptr;
    TavrinIconTile* icon_ = nullptr;
    PlainTextBlock* name_ = nullptr;
    QWidget* statusHost_ = nullptr;
    PlainTextBlock* statusText_ = nullptr;
    QWidget* statusView_ = nullptr;
    TavrinToggle* toggle_ = nullptr;
    platform::Subscription environment_;
};
