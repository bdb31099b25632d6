#pragma once

#include "Core/Modules/TavrinConnectionID.h"
#include "Core/Modules/TavrinModuleID.h"
#include "Platform/Published.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class HubDetailBox;
class HubFitRow;
class HubIntroPresenter;
class HubLeadText;
class ModuleRegistry;
class PermissionManagerProtocol;
class PlainTextBlock;
class QAbstractButton;
class QVBoxLayout;
class SymbolImage;
class TavrinBadge;
class TavrinIconTile;
class TavrinPrimaryButton;
class TavrinSecondaryButton;
class TavrinTextButton;
class TavrinWindowState;

// The gallery's pane for one module: its heading (tile, name, on or off
// badge, description), where it shows and which permissions it needs, the
// connections it takes part in with their state, and what to do next: open
// its page or replay its introduction while it is on, switch it on while it
// is off. It keeps nothing of its own: the registry's layout, the
// permission flags and the window state are read as they change, and each
// change redraws only what shows it. The permission check runs when the
// pane is first shown and whenever the application becomes active again.
//
// Accessibility and reading the home folder count as granted here, as
// Linux has no gate for them; notifications follow the permission manager.
// Main thread only; everything passed in must outlive the pane.
class HubModuleDetail final : public QWidget {
    Q_OBJECT

public:
    using Activate = std::function<void(TavrinModuleID)>;

    // Without a presenter the replay button does nothing.
    HubModuleDetail(TavrinModuleID module, TavrinWindowState& state, ModuleRegistry& registry,
                    PermissionManagerProtocol& permissions, Activate activate, HubIntroPresenter* presenter,
                    QWidget* parent = nullptr);
    ~HubModuleDetail() override;

    TavrinModuleID module() const { return module_; }

    // The parts, for tests.
    TavrinIconTile* iconTile() const { return icon_; }
    TavrinBadge* badge() const { return badge_; }
    QString nameText() const;
    QString descriptionText() const;
    QString placesText() const;
    HubFitRow* boxesRow() const { return boxes_; }
    // Each permission row's text ("Name. status") and whether it offers the
    // grant button, in the manifest's order.
    struct PermissionRowView {
        QString text;
        bool showsCheckmark;
        QAbstractButton* grantButton;
    };
    std::vector<PermissionRowView> permissionRows() const;
    QString noPermissionsText() const;
    QAbstractButton* allConnectionsButton() const;
    QString noConnectionsText() const;
    // Each connection's title and status text, in catalog order.
    std::vector<std::pair<QString, QString>> connectionRows() const;
    HubFitRow* actionsRow() const { return actionsRow_; }
    QAbstractButton* openButton() const;
    QAbstractButton* introButton() const;
    QAbstractButton* activateButton() const;
    QString activateNoteText() const;
    int refreshCount() const { return refreshCount_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct ConnectionRow {
        TavrinConnectionID id;
        PlainTextBlock* title;
        PlainTextBlock* status;
    };
    struct PermissionRow {
        QWidget* widget;
        HubLeadText* text;
        SymbolImage* checkmark;
        TavrinSecondaryButton* grant;
    };

    void build();
    QWidget* buildHeading();
    QWidget* buildPermissions();
    QWidget* buildConnections();
    void rebuildActions();
    void changed();
    void applyTheme();
    void refreshPermissions();
    void refresh();

    TavrinModuleID module_;
    TavrinWindowState& state_;
    ModuleRegistry& registry_;
    PermissionManagerProtocol& permissions_;
    Activate activate_;
    HubIntroPresenter* presenter_;
    bool shownOnce_ = false;
    int refreshCount_ = 0;
    std::optional<bool> actionsForActive_;

    TavrinIconTile* icon_ = nullptr;
    PlainTextBlock* name_ = nullptr;
    TavrinBadge* badge_ = nullptr;
    PlainTextBlock* description_ = nullptr;
    HubFitRow* boxes_ = nullptr;
    PlainTextBlock* places_ = nullptr;
    PlainTextBlock* noPermissions_ = nullptr;
    std::vector<PermissionRow> permissionRows_;
    PlainTextBlock* connectionsTitle_ = nullptr;
    TavrinTextButton* allConnections_ = nullptr;
    PlainTextBlock* noConnections_ = nullptr;
    std::vector<ConnectionRow> connectionRows_;
    std::vector<QWidget*> dividers_;
    QVBoxLayout* actionsHost_ = nullptr;
    QWidget* actions_ = nullptr;
    HubFitRow* actionsRow_ = nullptr;
    TavrinPrimaryButton* open_ = nullptr;
    TavrinSecondaryButton* intro_ = nullptr;
    TavrinPrimaryButton* activateButton_ = nullptr;
    PlainTextBlock* activateNote_ = nullptr;

    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
    QMetaObject::Connection applicationState_;
};
