#include "Features/MainWindow/Views/Zodiz/HubZodizPagesCard.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/MainWindow/Views/Zodiz/HubZodizPageRow.h"
#include "Features/MainWindow/Zodiz/ZodizPagesList.h"
#include "Features/Settings/ZodizModuleVisibility.h"
#include "Features/ZodizOverlay/ViewModels/ZodizPageEditor.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

HubZodizPagesCard::HubZodizPagesCard(ModuleRegistry& registry, SettingsManagerProtocol& settingsManager,
                                     platform::Published<std::optional<TavrinModuleID>>& introModule,
                                     QWidget* parent)
    : QWidget(parent), registry_(registry), settingsManager_(settingsManager), introModule_(introModule) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(0, 0, 0, 4);
    header->setSpacing(3);
    title_ = new PlainTextBlock(qText(loc("zodiz.edit.title")), TavrinTextStyle::headline, {}, content);
    hint_ = new PlainTextBlock(qText(loc("hub.zodiz.pages.hint")), TavrinTextStyle::callout, {}, content);
    header->addWidget(title_);
    header->addWidget(hint_);
    stack->addLayout(header);

    list_ = new QWidget(content);
    list_->setAttribute(Qt::WA_TranslucentBackground);
    list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    list_->installEventFilter(this);
    stack->addWidget(list_);

    offBox_ = new QWidget(content);
    offBox_->setAttribute(Qt::WA_TranslucentBackground);
    auto* offStack = new QVBoxLayout(offBox_);
    offStack->setContentsMargins(0, 0, 0, 0);
    offStack->setSpacing(0);
    stack->addWidget(offBox_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new TavrinPageCard(18, content, this));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    const auto changed = [this](const auto&) { refresh(); };
    subscriptions_.add(settingsManager_.settingsPublisher().subscribeChanges(changed));
    subscriptions_.add(registry_.layoutPublisher().subscribeChanges(changed));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            const TavrinTheme theme = ViewEnvironment::theme(this);
            title_->setColor(theme.textPrimary());
            hint_->setColor(theme.textSecondary());
        }
    });
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_->setColor(theme.textPrimary());
    hint_->setColor(theme.textSecondary());
    refresh();
}

HubZodizPagesCard::~HubZodizPagesCard() {
    subscriptions_.cancelAll();
}

std::vector<HubZodizPageRow*> HubZodizPagesCard::movableRows() const {
    return movable_;
}

std::vector<HubZodizPageRow*> HubZodizPagesCard::offRows() const {
    return off_;
}

HubZodizPageRow* HubZodizPagesCard::row(ZodizPage page) const {
    for (const auto& rows : {movable_, off_}) {
        for (HubZodizPageRow* row : rows) {
            if (row->page() == page) {
                return row;
            }
        }
    }
    return nullptr;
}

void HubZodizPagesCard::move(ZodizPage page, int step) {
    writeOrder(ZodizPageEditor::order(page, step, settingsManager_.settings(), registry_));
}

void HubZodizPagesCard::move(const std::vector<int>& sources, int destination) {
    writeOrder(ZodizPagesList::order(sources, destination, settingsManager_.settings(), registry_));
}

void HubZodizPagesCard::writeOrder(const std::vector<std::string>& order) {
    // Written even when unchanged: the first move turns an older stored
    // order into the six page keys.
    TavrinSettings settings = settingsManager_.settings();
    settings.pageOrder = order;
    settingsManager_.updateSettings(settings);
}

void HubZodizPagesCard::refresh() {
    const TavrinSettings& settings = settingsManager_.settings();
    const std::vector<ZodizPage> editable = ZodizPageEditor::editablePages(settings, registry_);
    const std::vector<ZodizPage> off = ZodizPagesList::offPages(registry_);

    // Keep each page's row while it stays of its kind; only new pages get
    // new rows.
    const auto reuse = [this](std::vector<HubZodizPageRow*>& rows, const std::vector<ZodizPage>& pages,
                              const auto& make) {
        std::vector<HubZodizPageRow*> next;
        for (const ZodizPage page : pages) {
            auto found =
                std::find_if(rows.begin(), rows.end(), [page](auto* row) { return row->page() == page; });
            if (found != rows.end()) {
                next.push_back(*found);
                rows.erase(found);
            } else {
                next.push_back(make(page));
            }
        }
        for (HubZodizPageRow* gone : rows) {
            retire(gone);
        }
        rows = std::move(next);
    };

    reuse(movable_, editable, [this](ZodizPage page) {
        HubZodizPageRow::Actions actions;
        actions.move = [this, page](int step) { move(page, step); };
        actions.setVisible = [this, page](bool on) {
            ZodizModuleVisibility::setEnabled(on, page, registry_);
            // Nothing may have changed (the notch itself off): show what holds.
            refresh();
        };
        auto* row = new HubZodizPageRow(HubZodizPageRow::Kind::movable, page, std::move(actions), list_);
        row->installEventFilter(this);
        row->show();
        return row;
    });
    reuse(off_, off, [this](ZodizPage page) {
        HubZodizPageRow::Actions actions;
        if (const auto owner = ModuleRegistry::owner(pageKey(page))) {
            actions.activate = [this, module = *owner] {
                switchOnAndIntroduce(module, registry_, introModule_);
                refresh();
            };
        }
        return new HubZodizPageRow(HubZodizPageRow::Kind::off, page, std::move(actions), offBox_);
    });

    for (HubZodizPageRow* row : movable_) {
        row->setShownInZodiz(ZodizModuleVisibility::isEnabled(row->page(), registry_));
    }
    auto* offStack = static_cast<QVBoxLayout*>(offBox_->layout());
    for (HubZodizPageRow* row : off_) {
        offStack->removeWidget(row);
    }
    for (HubZodizPageRow* row : off_) {
        offStack->addWidget(row);
        row->show();
    }
    offBox_->setVisible(!off_.empty());

    if (drag_ && (drag_->row == nullptr ||
                  std::find(movable_.begin(), movable_.end(), drag_->row) == movable_.end())) {
        drag_.reset();
    }
    list_->setFixedHeight(rowPitch * static_cast<int>(movable_.size()));
    layoutRows();
}

void HubZodizPagesCard::retire(HubZodizPageRow* row) {
    // It may be running the click that retired it: let it finish first.
    if (drag_ && drag_->row == row) {
        drag_.reset();
    }
    row->removeEventFilter(this);
    if (auto* layout = offBox_->layout()) {
        layout->removeWidget(row);
    }
    row->hide();
    row->deleteLater();
}

int HubZodizPagesCard::dragTarget() const {
    const int count = static_cast<int>(movable_.size());
    const int center = dragY_ - drag_->grabOffset + HubZodizPageRow::height / 2;
    const int slot = static_cast<int>(std::floor(static_cast<double>(center) / rowPitch));
    return std::clamp(slot, 0, std::max(count - 1, 0));
}

void HubZodizPagesCard::layoutRows() {
    const int width = std::max(list_->width() - 8, 0);
    std::vector<HubZodizPageRow*> shown = movable_;
    const bool dragging = drag_ && drag_->active && drag_->row != nullptr;
    if (dragging) {
        // The others make room where the dragged row would land.
        shown.erase(std::find(shown.begin(), shown.end(), drag_->row));
        shown.insert(shown.begin() + dragTarget(), drag_->row);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        HubZodizPageRow* row = shown[i];
        int top = rowPitch * static_cast<int>(i) + 1;
        if (dragging && row == drag_->row) {
            const int lowest = rowPitch * (static_cast<int>(shown.size()) - 1) + 1;
            top = std::clamp(dragY_ - drag_->grabOffset, 1, lowest);
        }
        row->setGeometry(4, top, width, HubZodizPageRow::height);
    }
}

bool HubZodizPagesCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_) {
        if (event->type() == QEvent::Resize) {
            layoutRows();
        }
        return false;
    }
    auto* row = qobject_cast<HubZodizPageRow*>(watched);
    if (row == nullptr || row->kind() != HubZodizPageRow::Kind::movable) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) {
            return false;
        }
        const auto found = std::find(movable_.begin(), movable_.end(), row);
        if (found == movable_.end()) {
            return false;
        }
        const QPoint at = list_->mapFromGlobal(mouse->globalPosition().toPoint());
        drag_ = Drag{row, static_cast<int>(found - movable_.begin()), at, at.y() - row->y(), false};
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!drag_ || drag_->row != row || (mouse->buttons() & Qt::LeftButton) == 0) {
            return false;
        }
        const QPoint at = list_->mapFromGlobal(mouse->globalPosition().toPoint());
        if (!drag_->active && (at - drag_->pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            drag_->active = true;
            row->setDragged(true);
        }
        if (drag_->active) {
            dragY_ = at.y();
            layoutRows();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!drag_ || drag_->row != row || mouse->button() != Qt::LeftButton) {
            return false;
        }
        const Drag drag = *drag_;
        const int target = drag.active ? dragTarget() : drag.source;
        drag_.reset();
        row->setDragged(false);
        if (!drag.active) {
            return true;
        }
        // The list's move rule: the destination counts places before the move.
        move({drag.source}, target > drag.source ? target + 1 : target);
        layoutRows();
        return true;
    }
    case QEvent::KeyPress:
        // Escape puts a dragged row back where it was; nothing is written.
        if (drag_ && drag_->active && drag_->row == row &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            drag_.reset();
            row->setDragged(false);
            layoutRows();
            return true;
        }
        return false;
    default:
        return false;
    }
}
