#pragma once

#include "Core/Modules/TavrinModuleID.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Platform/Published.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class HubGalleryModel;
class HubGalleryRow;
class HubIntroPresenter;
class HubModuleDetail;
class HubPageHeader;
class ModuleRegistry;
class PermissionManagerProtocol;
class PlainTextBlock;
class QBoxLayout;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class ClipboardSearchBox;
class TavrinChip;
class TavrinHubTiles;
class TavrinWindowState;

// The hub window's module gallery: a header counting the modules that are
// on, a search field and category chips, the registered modules grouped by
// category, each row with its switch, and beside the list the selected
// module's detail pane. Switching a module on takes effect at once and may
// open its introduction; switching it off waits for a window-modal
// confirmation that Escape cancels.
//
// The search follows every key. Rows are made once per registered module
// and only shown, hidden and re-ordered by the search and the chips; a
// published layout updates them in place, and a row's status view is made
// again only when its module goes on or off. What the gallery keeps (the
// selection, the search, the chip, the pending confirmation) goes with it.
// Main thread only; everything passed in must outlive the page.
class HubGalleryView final : public QWidget {
    Q_OBJECT

public:
    // Over the shared intro presenter, permission manager and hub tiles,
    // where they are installed.
    HubGalleryView(TavrinWindowState& state, ModuleRegistry& registry, QWidget* parent = nullptr);
    // Any of the three may be null: no introduction is then asked for, no
    // permission is known granted, and every row shows its description.
    HubGalleryView(TavrinWindowState& state, ModuleRegistry& registry, HubIntroPresenter* presenter,
                   PermissionManagerProtocol* permissions, TavrinHubTiles* tiles, QWidget* parent = nullptr);
    ~HubGalleryView() override;

    const HubGalleryModel& model() const { return *model_; }

    // The parts, for tests.
    HubPageHeader* header() const { return header_; }
    QLineEdit* searchField() const { return searchField_; }
    ClipboardSearchBox* searchBox() const { return searchBox_; }
    // The all chip first, then desktop, productivity, system.
    std::vector<TavrinChip*> chips() const { return chips_; }
    QWidget* chipsGroup() const { return chipsGroup_; }
    QWidget* listColumn() const { return listCard_; }
    // The rows on display, top to bottom, and the section titles among them.
    std::vector<HubGalleryRow*> shownRows() const;
    std::vector<QString> shownSectionTitles() const;
    QString emptyText() const;
    bool showsEmptyText() const;
    HubGalleryRow* row(TavrinModuleID module) const;
    HubModuleDetail* detail() const { return detail_; }
    // The deactivation dialog while it is open.
    QMessageBox* confirmDialog() const { return dialog_; }

private:
    class LowerArea;

    void build();
    QWidget* buildToolbar();
    void rebuildRowsIfRegisteredChanged();
    void layoutChanged();
    void refreshList();
    void refreshChips();
    void refreshSearchBox();
    void select(TavrinModuleID module);
    void switchFlipped(TavrinModuleID module, bool on);
    void showDetail();
    void askToDeactivate();
    void applyTheme();
    void placeLower(int width);

    TavrinWindowState& state_;
    ModuleRegistry& registry_;
    HubIntroPresenter* presenter_;
    PermissionManagerProtocol* permissions_;
    std::unique_ptr<PermissionManagerProtocol> noPermissions_;
    TavrinHubTiles* tiles_;
    std::unique_ptr<HubGalleryModel> model_;
    std::vector<TavrinModuleID> registered_;

    HubPageHeader* header_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    ClipboardSearchBox* searchBox_ = nullptr;
    QWidget* chipsGroup_ = nullptr;
    std::vector<TavrinChip*> chips_;
    LowerArea* lower_ = nullptr;
    QWidget* listCard_ = nullptr;
    QScrollArea* listScroll_ = nullptr;
    QVBoxLayout* listLayout_ = nullptr;
    std::map<TavrinModuleCategory, QWidget*> sectionHeaders_;
    std::map<TavrinModuleID, HubGalleryRow*> rows_;
    QWidget* emptyHost_ = nullptr;
    PlainTextBlock* empty_ = nullptr;
    QBoxLayout* detailHost_ = nullptr;
    HubModuleDetail* detail_ = nullptr;
    QPointer<QMessageBox> dialog_;

    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
};
