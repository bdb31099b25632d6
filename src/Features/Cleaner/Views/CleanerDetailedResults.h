#pragma once

#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/ViewModels/CleanerDetailedResultsRules.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CleanerBrowserScope;
struct CleanerItem;
class CleanerPageEnvironment;
class CleanerWindowRowView;
class DiskCleanerService;
class PlainTextBlock;
class QAbstractButton;

class QScrollArea;
class SettingsManagerProtocol;
class TavrinBadge;
class TavrinCheckbox;
class TavrinIconTile;
class TavrinPageCard;
class TavrinSecondaryButton;
class TavrinToggle;

// The found items by category: a 340-wide list of the safe, review and
// developer groups with a checkbox and a total per category (the developer
// group's header holds the developer-mode switch), beside the opened
// category's detail with its risk, explanation, select-all button and one
// row per item (each with a menu to ignore it for good or show it in the
// file manager). It keeps no state: it follows the service and the
// settings, and reports which category the user opened. Main thread only;
// everything it is given outlives it.
class CleanerDetailedResults final : public QWidget {
    Q_OBJECT

public:
    using Group = CleanerDetailedResultsRules::Group;
    class CategoryRow;
    class ItemList;

    CleanerDetailedResults(DiskCleanerService& cleaner, SettingsManagerProtocol& settingsManager,
                           CleanerPageEnvironment& environment, std::optional<CleanerCategory> opened,
                           std::function<void(std::optional<CleanerCategory>)> openedChanged,
                           QWidget* parent = nullptr);
    ~CleanerDetailedResults() override;

    // The page's remembered category, as the page changes it.
    void setOpened(std::optional<CleanerCategory> opened);

    std::optional<CleanerCategory> opened() const { return opened_; }
    // The category whose detail is shown.
    std::optional<CleanerCategory> current() const { return current_; }

    TavrinPageCard* categoryCard() const { return categoryCard_; }
    TavrinPageCard* detailCard() const { return detailCard_; }
    QScrollArea* categoryScroll() const { return categoryScroll_; }
    // Every category has its row; only those with items are shown.
    CategoryRow* categoryRow(CleanerCategory category) const;
    QWidget* section(Group group) const;
    PlainTextBlock* sectionTitle(Group group) const;
    PlainTextBlock* sectionNote(Group group) const;
    TavrinToggle* developerToggle() const { return developerToggle_; }

    // Hidden while no category has items.
    QWidget* detail() const { return detail_; }
    TavrinIconTile* detailIcon() const { return detailIcon_; }
    PlainTextBlock* detailTitle() const { return detailTitle_; }
    TavrinBadge* detailRisk() const { return detailRisk_; }
    PlainTextBlock* detailInfo() const { return detailInfo_; }
    TavrinSecondaryButton* selectButton() const { return selectButton_; }
    CleanerBrowserScope* browserScope() const { return browserScope_; }
    QScrollArea* itemScroll() const { return itemScroll_; }
    ItemList* itemList() const { return itemList_; }
    // The rows built so far, in list order: those near the part of the list
    // that has been in view.
    std::vector<CleanerWindowRowView*> itemRows() const;
    CleanerWindowRowView* itemRow(const std::string& id) const;
    // The item menu opened last, while it is open.
    QMenu* contextMenu() const { return contextMenu_; }

private:
    struct Section {
        QWidget* widget = nullptr;
        PlainTextBlock* title = nullptr;
        PlainTextBlock* note = nullptr;
    };

    QWidget* buildCategoryList();
    QWidget* buildDetail();
    CleanerWindowRowView* makeRow(const CleanerItem& item, QWidget* parent);
    void showItemMenu(CleanerWindowRowView* row, const QPoint& globalPosition);
    void open(CleanerCategory category);
    void refresh();
    void refreshDetail(const std::array<CleanerDetailedResultsRules::CategorySummary, 14>& summaries);
    void applyTheme();
    void writeDeveloperMode(bool on);

    DiskCleanerService& cleaner_;
    SettingsManagerProtocol& settingsManager_;
    CleanerPageEnvironment& environment_;
    std::optional<CleanerCategory> opened_;
    std::function<void(std::optional<CleanerCategory>)> openedChanged_;
    std::optional<CleanerCategory> current_;
    // The category the detail's header was last filled for.
    std::optional<CleanerCategory> detailCategory_;

    TavrinPageCard* categoryCard_ = nullptr;
    TavrinPageCard* detailCard_ = nullptr;
    QScrollArea* categoryScroll_ = nullptr;
    std::array<Section, 3> sections_{};
    std::array<CategoryRow*, 14> categoryRows_{};
    TavrinToggle* developerToggle_ = nullptr;
    QWidget* detail_ = nullptr;
    TavrinIconTile* detailIcon_ = nullptr;
    PlainTextBlock* detailTitle_ = nullptr;
    TavrinBadge* detailRisk_ = nullptr;
    PlainTextBlock* detailInfo_ = nullptr;
    TavrinSecondaryButton* selectButton_ = nullptr;
    CleanerBrowserScope* browserScope_ = nullptr;
    QWidget* divider_ = nullptr;
    QScrollArea* itemScroll_ = nullptr;
    ItemList* itemList_ = nullptr;
    QPointer<QMenu> contextMenu_;
    platform::SubscriptionSet subscriptions_;
};

// One category of the list: its check box, and a button with its title and
// total that opens it; the open one is drawn highlighted.
class CleanerDetailedResults::CategoryRow final : public QWidget {
    Q_OBJECT

public:
    CategoryRow(CleanerCategory category, std::function<void()> onCheck, std::function<void()> onOpen,
                QWidget* parent = nullptr);
    ~CategoryRow() override;

    CleanerCategory category() const { return category_; }
    TavrinCheckbox* checkbox() const { return checkbox_; }
    QAbstractButton* openButton() const { return openButton_; }
    QString title() const;
    QString totalText() const;
    bool isCurrent() const { return isCurrent_; }
    TavrinTextStyle titleStyle() const;

    void present(TavrinCheckboxMark mark, std::int64_t totalBytes, bool isCurrent);
    void applyTheme();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CleanerCategory category_;
    TavrinCheckbox* checkbox_;
    QAbstractButton* openButton_;
    bool isCurrent_ = false;
};
