#include "Features/Cleaner/Uninstaller/Views/UninstallerAppList.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenLayout.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerSeparator.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinMenuPicker.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextField.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Layout = UninstallerScreenLayout;

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

UninstallerAppList::UninstallerAppList(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* searchRow = new QHBoxLayout;
    const int side = static_cast<int>(Layout::kSearchSideInset);
    const int vertical = static_cast<int>(Layout::kSearchVerticalInset);
    searchRow->setContentsMargins(side, vertical, side, vertical);
    searchRow->setSpacing(static_cast<int>(Layout::kSearchSpacing));
    search_ = new TavrinTextField(
        qs(loc("uninstaller.search")), {},
        [this](const QString& text) {
            if (actions_.search) {
                actions_.search(text.toStdString());
            }
        },
        QStringLiteral("magnifyingglass"), qs(loc("common.clearText")), {}, this);
    search_->setObjectName(QStringLiteral("uninstallerSearch"));
    sort_ = new TavrinMenuPicker<UninstallerSortOrder>(
        qs(loc("uninstaller.sort.label")),
        [this] { return actions_.sortOrder ? actions_.sortOrder() : UninstallerSortOrder::size; },
        [this](const UninstallerSortOrder& order) {
            if (actions_.sort) {
                actions_.sort(order);
            }
        },
        {{loc("uninstaller.sort.size"), UninstallerSortOrder::size},
         {loc("uninstaller.sort.cache"), UninstallerSortOrder::cache},
         {loc("uninstaller.sort.lastUsed"), UninstallerSortOrder::lastUsed},
         {loc("uninstaller.sort.name"), UninstallerSortOrder::name}},
        this);
    sort_->setObjectName(QStringLiteral("uninstallerSort"));
    sort_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    searchRow->addWidget(search_, 1, Qt::AlignVCenter);
    searchRow->addWidget(sort_, 0, Qt::AlignVCenter);
    layout->addLayout(searchRow);
    layout->addWidget(new UninstallerSeparator(Qt::Horizontal, this));

    stack_ = new QStackedWidget(this);
    rowsArea_ = new QWidget;
    rowsArea_->setObjectName(QStringLiteral("uninstallerAppRows"));
    column_ = new QVBoxLayout(rowsArea_);
    const int inset = static_cast<int>(Layout::kListInset);
    column_->setContentsMargins(inset, inset, inset, inset);
    column_->setSpacing(static_cast<int>(Layout::kListSpacing));
    column_->addStretch(1);
    scroll_ = makeClearScrollArea(rowsArea_, nullptr, true);
    // The rows take the keyboard as one list; no ring is drawn for it.
    scroll_->setFocusPolicy(Qt::StrongFocus);
    scroll_->installEventFilter(this);
    rowsArea_->installEventFilter(this);
    stack_->addWidget(scroll_);
    emptyHolder_ = new QWidget;
    emptyHolder_->setAttribute(Qt::WA_TranslucentBackground);
    emptyColumn_ = new QVBoxLayout(emptyHolder_);
    stack_->addWidget(emptyHolder_);
    layout->addWidget(stack_, 1);
}

UninstallerAppList::~UninstallerAppList() = default;

void UninstallerAppList::setRows(std::vector<UninstallerAppRow::Content> rows, const QString& emptyTitle,
                                 const std::optional<QString>& emptyMessage) {
    while (rows_.size() < rows.size()) {
        const std::size_t index = rows_.size();
        auto* row = new UninstallerAppRow([this, index] { selectRow(index); }, rowsArea_);
        column_->insertWidget(static_cast<int>(index), row);
        rows_.push_back(row);
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        UninstallerAppRow* row = rows_[i];
        if (i >= rows.size()) {
            row->hide();
            continue;
        }
        const bool newApp = row->content().id != rows[i].id;
        const std::string id = rows[i].id;
        row->setContent(std::move(rows[i]));
        if (newApp) {
            auto found = icons_.find(id);
            if (found == icons_.end() && actions_.icon) {
                found = icons_.emplace(id, actions_.icon(id)).first;
            }
            if (found != icons_.end()) {
                row->setIcon(found->second);
            }
        }
        row->show();
    }
    shown_ = static_cast<int>(rows.size());
    if (rows.empty()) {
        if (empty_ == nullptr || emptyTitle != emptyTitle_ || emptyMessage != emptyMessage_) {
            delete empty_;
            empty_ = new TavrinEmptyState(QStringLiteral("magnifyingglass"), emptyTitle, emptyMessage,
                                          nullptr, emptyHolder_);
            empty_->setObjectName(QStringLiteral("uninstallerAppsEmpty"));
            emptyColumn_->addWidget(empty_);
            empty_->show();
            emptyTitle_ = emptyTitle;
            emptyMessage_ = emptyMessage;
        }
        stack_->setCurrentWidget(emptyHolder_);
    } else {
        stack_->setCurrentWidget(scroll_);
    }
}

void UninstallerAppList::forgetIcons() {
    icons_.clear();
    for (int i = 0; i < shown_; ++i) {
        UninstallerAppRow* shownRow = rows_[static_cast<std::size_t>(i)];
        if (actions_.icon) {
            const std::string& id = shownRow->content().id;
            shownRow->setIcon(icons_.emplace(id, actions_.icon(id)).first->second);
        }
    }
}

void UninstallerAppList::setRowsEnabled(bool enabled) {
    scroll_->setEnabled(enabled);
}

void UninstallerAppList::reveal(const std::string& id) {
    if (UninstallerAppRow* shown = row(id)) {
        scroll_->ensureWidgetVisible(shown, 0, static_cast<int>(Layout::kListInset));
    }
}

UninstallerAppRow* UninstallerAppList::row(int index) const {
    return index >= 0 && index < shown_ ? rows_[static_cast<std::size_t>(index)] : nullptr;
}

UninstallerAppRow* UninstallerAppList::row(const std::string& id) const {
    for (int i = 0; i < shown_; ++i) {
        if (rows_[static_cast<std::size_t>(i)]->content().id == id) {
            return rows_[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

void UninstallerAppList::selectRow(std::size_t index) {
    if (static_cast<int>(index) >= shown_ || !actions_.select) {
        return;
    }
    scroll_->setFocus(Qt::MouseFocusReason);
    const std::string id = rows_[index]->content().id;
    const auto select = actions_.select;
    select(id);
}

bool UninstallerAppList::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == scroll_ || watched == rowsArea_) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier) {
            if (actions_.move) {
                const auto move = actions_.move;
                move(key->key() == Qt::Key_Up ? UninstallerScreen::Move::up : UninstallerScreen::Move::down);
            }
            return true;
        }
        // Left and right move nothing.
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
