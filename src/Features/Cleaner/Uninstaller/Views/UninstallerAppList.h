#pragma once

#include "Features/Cleaner/Uninstaller/Models/UninstallerScreen.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerAppRow.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class TavrinEmptyState;
class TavrinTextField;
template <class Value> class TavrinMenuPicker;

// The left part of the applications mode: the search field and the sort
// picker, then the rows. Rows are kept and refilled as the list changes,
// each asks for its icon once per application. The rows take keyboard
// focus together: up and down move the selection through the actions. An
// empty list says why. Main thread only.
class UninstallerAppList final : public QWidget {
    Q_OBJECT

public:
    struct Actions final {
        std::function<void(const std::string& id)> select;
        std::function<void(UninstallerScreen::Move)> move;
        std::function<void(const std::string& search)> search;
        std::function<UninstallerSortOrder()> sortOrder;
        std::function<void(UninstallerSortOrder)> sort;
        // The application's icon at any size, asked once per id.
        std::function<QImage(const std::string& id)> icon;
    };

    explicit UninstallerAppList(Actions actions, QWidget* parent = nullptr);
    ~UninstallerAppList() override;

    // `emptyTitle` says why there is no row when `rows` is empty.
    void setRows(std::vector<UninstallerAppRow::Content> rows, const QString& emptyTitle,
                 const std::optional<QString>& emptyMessage);
    // Rows and arrow keys wait while an action runs; the search and the sort
    // stay usable.
    void setRowsEnabled(bool enabled);
    // Asks every row's icon again (the theme changed).
    void forgetIcons();
    // Brings the row of `id` into view.
    void reveal(const std::string& id);

    int rowCount() const { return shown_; }
    UninstallerAppRow* row(int index) const;
    UninstallerAppRow* row(const std::string& id) const;
    QWidget* rowsArea() const { return rowsArea_; }
    QScrollArea* scrollArea() const { return scroll_; }
    TavrinTextField* searchField() const { return search_; }
    TavrinMenuPicker<UninstallerSortOrder>* sortPicker() const { return sort_; }
    TavrinEmptyState* emptyState() const { return empty_; }
    // Rows made so far: they are never made again for a refill.
    int rowsMade() const { return static_cast<int>(rows_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectRow(std::size_t index);

    Actions actions_;
    std::vector<UninstallerAppRow*> rows_;
    int shown_ = 0;
    std::map<std::string, QImage> icons_;
    TavrinTextField* search_;
    TavrinMenuPicker<UninstallerSortOrder>* sort_;
    QStackedWidget* stack_;
    QWidget* rowsArea_;
    QScrollArea* scroll_;
    QVBoxLayout* column_;
    QWidget* emptyHolder_;
    QVBoxLayout* emptyColumn_;
    TavrinEmptyState* empty_ = nullptr;
    QString emptyTitle_;
    std::optional<QString> emptyMessage_;
};
