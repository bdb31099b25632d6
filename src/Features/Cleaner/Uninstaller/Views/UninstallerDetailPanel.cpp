#include "Features/Cleaner/Uninstaller/Views/UninstallerDetailPanel.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenLayout.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerMessageLine.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerProgressRow.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerSeparator.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerSpinner.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"
#include "Shared/UIComponents/Views/ElidedLine.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Layout = UninstallerScreenLayout;

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// A symbol before a text that wraps in full.
QWidget* symbolLine(const QString& symbolName, SymbolImage*& symbol, PlainTextBlock*& text, QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    symbol = new SymbolImage(symbolName, line);
    symbol->setPointSize(TavrinTextStyle::callout.size + 1);
    text = new PlainTextBlock({}, TavrinTextStyle::callout, {}, line);
    row->addWidget(symbol, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    return line;
}

} // namespace

UninstallerDetailPanel::UninstallerDetailPanel(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);
    buildPlaceholder();
    buildDetail();
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    apply();
}

UninstallerDetailPanel::~UninstallerDetailPanel() = default;

void UninstallerDetailPanel::buildPlaceholder() {
    placeholder_ = new QWidget;
    placeholder_->setObjectName(QStringLiteral("uninstallerPlaceholder"));
    auto* column = new QVBoxLayout(placeholder_);
    const int inset = static_cast<int>(Layout::kPlaceholderInset);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(static_cast<int>(Layout::kPlaceholderSpacing));
    column->addStretch(1);
    auto* tile =
        new TavrinIconTile(QStringLiteral("app.dashed"), Layout::kPanelTileSize, false, placeholder_);
    pick_ = new PlainTextBlock(qs(loc("uninstaller.pickApp")), TavrinTextStyle::callout, {}, placeholder_);
    pick_->setAlignment(Qt::AlignHCenter);
    placeholderMessage_ = new UninstallerMessageLine(
        [this] {
            if (actions_.undo) {
                actions_.undo();
            }
        },
        placeholder_);
    column->addWidget(tile, 0, Qt::AlignHCenter);
    column->addWidget(pick_);
    column->addSpacing(static_cast<int>(8 - Layout::kPlaceholderSpacing));
    column->addWidget(placeholderMessage_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    pages_->addWidget(placeholder_);
}

void UninstallerDetailPanel::buildDetail() {
    detail_ = new QWidget;
    detail_->setObjectName(QStringLiteral("uninstallerDetail"));
    auto* column = new QVBoxLayout(detail_);
    const int inset = static_cast<int>(Layout::kPanelInset);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(static_cast<int>(Layout::kPanelSpacing));

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    const int iconSide = static_cast<int>(Layout::kPanelIconSize);
    icon_ = new QLabel(detail_);
    icon_->setFixedSize(iconSide, iconSide);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    name_ = new PlainTextBlock({}, TavrinTextStyle::title2, {}, detail_);
    name_->setLineLimit(2);
    subtitle_ = new ElidedLine(TavrinTextStyle::metric, Qt::ElideMiddle, Qt::AlignLeft, detail_);
    subtitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    titles->addWidget(name_);
    titles->addWidget(subtitle_);
    header->addWidget(icon_, 0, Qt::AlignVCenter);
    header->addLayout(titles, 1);
    column->addLayout(header);

    running_ = symbolLine(QStringLiteral("exclamationmark.circle"), runningSymbol_, runningText_, detail_);
    column->addWidget(running_);

    picker_ = new TavrinSegmentedControl<UninstallPlan::Action>(
        UninstallPlan::Action::cleanCache,
        {{UninstallPlan::Action::cleanCache, loc("appCache.tab")},
         {UninstallPlan::Action::uninstall, loc("uninstaller.tab")}},
        false, true, true, detail_);
    picker_->setAccessibleName(qs(loc("uninstaller.action.label")));
    picker_->setOnSelectionChange([this](const UninstallPlan::Action& action) {
        if (actions_.choose) {
            actions_.choose(action);
        }
    });
    column->addWidget(picker_);
    column->addWidget(new UninstallerSeparator(Qt::Horizontal, detail_));

    bodyPages_ = new QStackedWidget(detail_);
    measuringPage_ = new QWidget;
    auto* measuringColumn = new QVBoxLayout(measuringPage_);
    measuringColumn->setContentsMargins(0, 0, 0, 0);
    measuring_ = new UninstallerSpinner(measuringPage_);
    measuringColumn->addWidget(measuring_, 0, Qt::AlignLeft | Qt::AlignTop);
    measuringColumn->addStretch(1);
    bodyPages_->addWidget(measuringPage_);

    listPage_ = new QWidget;
    auto* list = new QVBoxLayout(listPage_);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(static_cast<int>(Layout::kPanelSpacing));
    appRow_ =
        new UninstallerItemRow([this] { actions_.tick(-1); }, [this] { actions_.reveal(-1); }, listPage_);
    appRow_->setObjectName(QStringLiteral("uninstallerAppBundleRow"));
    note_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, listPage_);
    empty_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, listPage_);
    auto* rows = new QWidget;
    rowsColumn_ = new QVBoxLayout(rows);
    rowsColumn_->setContentsMargins(0, 0, 0, 0);
    rowsColumn_->setSpacing(static_cast<int>(Layout::kItemListSpacing));
    rowsColumn_->addStretch(1);
    scroll_ = makeClearScrollArea(rows, listPage_, true);
    tip_ = symbolLine(QStringLiteral("lightbulb"), tipSymbol_, tipText_, listPage_);
    reset_ = symbolLine(QStringLiteral("arrow.counterclockwise"), resetSymbol_, resetText_, listPage_);
    resetText_->setText(qs(loc("uninstaller.reset.info")));
    list->addWidget(appRow_);
    list->addWidget(note_);
    list->addWidget(empty_);
    list->addWidget(scroll_, 1);
    list->addWidget(tip_);
    list->addWidget(reset_);
    bodyPages_->addWidget(listPage_);
    column->addWidget(bodyPages_, 1);

    message_ = new UninstallerMessageLine(
        [this] {
            if (actions_.undo) {
                actions_.undo();
            }
        },
        detail_);
    column->addWidget(message_);

    bottom_ = new QStackedWidget(detail_);
    bottom_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    button_ = new TavrinPrimaryButton(
        QString(), std::nullopt, false, true, std::nullopt,
        [this] {
            if (actions_.confirm) {
                actions_.confirm();
            }
        },
        bottom_);
    button_->setObjectName(QStringLiteral("uninstallerActionButton"));
    progress_ = new UninstallerProgressRow(bottom_);
    bottom_->addWidget(button_);
    bottom_->addWidget(progress_);
    bottom_->setFixedHeight(std::max(button_->sizeHint().height(), progress_->minimumHeight()));
    column->addWidget(bottom_);
    pages_->addWidget(detail_);
}

void UninstallerDetailPanel::setContent(Content content) {
    content_ = std::move(content);
    apply();
}

UninstallerItemRow* UninstallerDetailPanel::row(int index) const {
    return index >= 0 && index < shownRows_ ? rows_[static_cast<std::size_t>(index)] : nullptr;
}

void UninstallerDetailPanel::apply() {
    const Content& c = content_;
    const auto showMessage = [&c](UninstallerMessageLine* line) {
        line->setVisible(c.message.has_value());
        if (c.message) {
            line->setMessage(qs(c.message->text), c.message->isWarning);
        }
        line->setUndo(c.offersUndo, c.undoEnabled);
    };
    if (!c.hasApp) {
        showMessage(placeholderMessage_);
        pages_->setCurrentWidget(placeholder_);
        applyTheme();
        return;
    }
    pages_->setCurrentWidget(detail_);
    if (!c.icon.isNull() && c.icon.cacheKey() != iconKey_) {
        iconKey_ = c.icon.cacheKey();
        const qreal ratio = devicePixelRatioF();
        const int side = static_cast<int>(Layout::kPanelIconSize);
        QImage scaled =
            c.icon.scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        icon_->setPixmap(QPixmap::fromImage(scaled));
    }
    const UninstallerScreenDetail& d = c.detail;
    name_->setText(qs(d.name));
    subtitle_->setText(qs(d.subtitle));
    running_->setVisible(d.runningWarning.has_value());
    runningText_->setText(qs(d.runningWarning.value_or(std::string())));
    picker_->setSelection(c.action);
    picker_->setEnabled(c.canChooseAction);

    const bool measuring = d.body == UninstallerScreenDetail::Body::measuring;
    bodyPages_->setCurrentWidget(measuring ? measuringPage_ : listPage_);
    measuring_->setVisible(measuring);
    appRow_->setVisible(d.appRow.has_value());
    if (d.appRow) {
        appRow_->setContent(*d.appRow);
    }
    note_->setVisible(d.note.has_value());
    note_->setText(qs(d.note.value_or(std::string())));
    empty_->setVisible(d.emptyText.has_value());
    empty_->setText(qs(d.emptyText.value_or(std::string())));
    // Rows stay for the next application: only their contents change.
    while (rows_.size() < d.rows.size()) {
        const int index = static_cast<int>(rows_.size());
        auto* row = new UninstallerItemRow([this, index] { actions_.tick(index); },
                                           [this, index] { actions_.reveal(index); });
        rowsColumn_->insertWidget(index, row);
        rows_.push_back(row);
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (i < d.rows.size()) {
            rows_[i]->setContent(d.rows[i]);
            rows_[i]->show();
        } else {
            rows_[i]->hide();
        }
    }
    shownRows_ = static_cast<int>(d.rows.size());
    scroll_->setVisible(!d.rows.empty());
    tip_->setVisible(d.tip.has_value());
    tipText_->setText(qs(d.tip.value_or(std::string())));
    reset_->setVisible(d.showsResetNotice);

    showMessage(message_);
    if (c.progress) {
        progress_->setText(qs(*c.progress));
        bottom_->setCurrentWidget(progress_);
    } else {
        bottom_->setCurrentWidget(button_);
    }
    progress_->setVisible(c.progress.has_value());
    button_->setVisible(!c.progress.has_value());
    button_->setTitle(qs(d.buttonTitle));
    button_->setEnabled(d.buttonEnabled);
    applyTheme();
}

void UninstallerDetailPanel::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    pick_->setColor(theme.textSecondary());
    name_->setColor(theme.textPrimary());
    subtitle_->setColor(toQColor(theme.textTertiary()));
    runningSymbol_->setColor(toQColor(theme.warningText()));
    runningText_->setColor(theme.warningText());
    note_->setColor(theme.textSecondary());
    empty_->setColor(theme.textSecondary());
    tipSymbol_->setColor(toQColor(theme.textSecondary()));
    tipText_->setColor(theme.textSecondary());
    resetSymbol_->setColor(toQColor(theme.warningText()));
    resetText_->setColor(theme.warningText());
}
