#pragma once

#include "Features/Clipboard/Models/TextItem.h"
#include "Features/Clipboard/ViewModels/ClipboardFilter.h"
#include "Platform/BootTimeScheduler.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/Views/QueuedRefresh.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ClipboardFilterChip;
class ClipboardGroupHeader;
class ClipboardMonitorService;
class ClipboardPreviewPane;
class ClipboardSearchBox;
class ClipboardTextRow;
class ClipboardUndoToast;
class ClipboardWindowImages;
class PlainTextBlock;
class QHBoxLayout;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class TavrinEmptyState;
class TavrinTextButton;
class TavrinWindowToast;

// The clipboard module's page in the hub window, for its texts tab or its
// images tab (one instance each, so each keeps its own search, filter and
// selection and starts afresh when built again).
//
// Texts: the search box (Ctrl+F focuses it, Return hands the keys to the
// list) and the kind chips over a card with the entries in day groups, a
// footer with the key hints and the clear button, and the preview pane of
// the selected entry at the right. While any entry is visible one is
// selected (the first, until the user picks another); the arrow keys move
// the selection across the groups without wrapping and Return copies it.
// Images: a notice while saving images is off (its button switches the
// module page to the options tab), the clear button and the image grid.
//
// Both carry at the bottom the page's own confirmation toast (1.8 s after
// each copy, on the boot-time clock; a newer toast replaces an older one at
// once) and, in front of it, the undo toast of the service's pending
// removal. Nothing is cleared or removed at once and nothing asks: the
// service stages every removal for undo.
//
// Of a long list only the first rows are built, and more as the user
// scrolls or moves the selection towards them (ClipboardLazyRows), so
// opening, a typed letter and a new copy cost what shows.
//
// The page keeps only the query, the filter, the selected id, the toast and
// the focus; everything it lists is derived again from the service each
// time the service publishes (once per turn of the event loop, so no row or
// chip is torn down under its own click). Copied texts and the query are
// shown as plain text everywhere. The toast's timer belongs to the page and
// goes with it. Main thread only; the service, the scheduler and the
// window state (TavrinWindowState::shared(), for the options button) must
// outlive the page.
class ClipboardWindowView final : public QWidget {
    Q_OBJECT

public:
    ClipboardWindowView(ClipboardMonitorService& clipboard, bool showsImages,
                        platform::BootTimeScheduler& timers, QWidget* parent = nullptr);
    ~ClipboardWindowView() override;

    static constexpr double kToastDuration = 1.8;
    static constexpr int kPreviewWidth = 280;

    bool showsImages() const { return showsImages_; }

    // View state.
    QString query() const;
    void setQuery(const QString& query);
    ClipboardFilter filter() const { return filter_; }
    void setFilter(ClipboardFilter filter);
    const std::optional<std::string>& selectedID() const { return selectedID_; }
    std::optional<TextItem> selectedItem() const;
    std::vector<TextItem> visibleItems() const;
    // The confirmation toast's text while one shows.
    std::optional<QString> noticeText() const;
    bool isSearchFocused() const;
    bool isListFocused() const;

    // What a web address is opened with; by default the desktop's browser.
    void setOpenAddress(std::function<void(const std::string&)> openAddress);

    // The pieces, for tests (null where the variant or state has none).
    ClipboardSearchBox* searchBox() const { return searchBox_; }
    QLineEdit* searchField() const { return searchField_; }
    std::vector<ClipboardFilterChip*> chips() const;
    QScrollArea* filterRow() const { return chipsArea_; }
    QScrollArea* list() const { return list_; }
    std::vector<ClipboardTextRow*> rows() const;
    std::vector<ClipboardGroupHeader*> headers() const;
    TavrinEmptyState* emptyState() const { return emptyState_; }
    PlainTextBlock* shortcutsFooter() const { return shortcuts_; }
    TavrinTextButton* clearButton() const { return clearButton_; }
    ClipboardPreviewPane* previewPane() const { return preview_; }
    QWidget* imagesOffNotice() const { return imagesOff_; }
    ClipboardWindowImages* imagesGrid() const { return images_; }
    ClipboardUndoToast* undoToast() const { return undoToast_; }
    TavrinWindowToast* confirmationToast() const { return toast_; }

    // Brings every derived piece up to date at once.
    void refreshNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTexts(QVBoxLayout* page);
    void buildImages(QVBoxLayout* page);
    void refreshTexts();
    void refreshImages();
    void refreshChips(const std::vector<TextItem>& searched);
    void refreshList();
    ClipboardTextRow* makeRow(const TextItem& item, bool isSelected);
    void extendRows();
    void showFromTop();
    void refreshPreview();
    void refreshClearButton(QHBoxLayout* row, int index);
    bool move(int delta);
    void copy(const TextItem& item);
    void remove(const TextItem& item);
    void showNotice(const QString& text);
    void refreshToast();
    void placeOverlay();

    ClipboardMonitorService& clipboard_;
    bool showsImages_;
    platform::BootTimeScheduler& timers_;
    std::function<void(const std::string&)> openAddress_;

    QString query_;
    ClipboardFilter filter_ = ClipboardFilter::all;
    std::optional<std::string> selectedID_;
    struct Notice final {
        std::string id;
        QString text;
    };
    std::optional<Notice> notice_;
    platform::BootTimeJob toastJob_;
    QueuedRefresh refresh_{this, [this] { refreshNow(); }};

    QWidget* content_ = nullptr;
    ClipboardSearchBox* searchBox_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QScrollArea* chipsArea_ = nullptr;
    QWidget* chipsRow_ = nullptr;
    std::vector<QPointer<ClipboardFilterChip>> chips_;
    QWidget* listHost_ = nullptr;
    QScrollArea* list_ = nullptr;
    QWidget* listContent_ = nullptr;
    QVBoxLayout* listLayout_ = nullptr;
    // The rows built: the first `rowLimit_` visible entries at most.
    std::map<std::string, QPointer<ClipboardTextRow>> rows_;
    std::size_t rowLimit_ = 0;
    // The entries the last refresh listed, in order.
    std::vector<TextItem> listed_;
    std::vector<QPointer<ClipboardGroupHeader>> headers_;
    TavrinEmptyState* emptyState_ = nullptr;
    PlainTextBlock* shortcuts_ = nullptr;
    QHBoxLayout* clearRow_ = nullptr;
    TavrinTextButton* clearButton_ = nullptr;
    QWidget* previewHost_ = nullptr;
    ClipboardPreviewPane* preview_ = nullptr;
    QHBoxLayout* imagesHeader_ = nullptr;
    QWidget* imagesOff_ = nullptr;
    ClipboardWindowImages* images_ = nullptr;
    ClipboardUndoToast* undoToast_ = nullptr;
    TavrinWindowToast* toast_ = nullptr;
    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
};
