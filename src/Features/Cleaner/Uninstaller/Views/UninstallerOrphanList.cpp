/*
 * Stacks an info text, a scrolling column of rows or an empty state, and a bottom bar. setContent
 * is the single way in for what is shown: it grows the pool of rows when needed, refills the first
 * ones, hides the rest and then updates the bar. Rows are addressed by their position in the pool,
 * which equals their position in the content, and presses are reported to the owner through
 * Actions with that number. The constructor ends by showing an empty content, so all parts start
 * in step.
 */
#include "Features/Cleaner/Uninstaller/Views/UninstallerOrphanList.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenLayout.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerMessageLine.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerProgressRow.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerSeparator.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Layout = UninstallerScreenLayout;

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

UninstallerOrphanList::UninstallerOrphanList(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* infoRow = new QVBoxLayout;
    const int side = static_cast<int>(Layout::kOrphanInfoSideInset);
    const int vertical = static_cast<int>(Layout::kOrphanInfoVerticalInset);
    infoRow->setContentsMargins(side, vertical, side, vertical);
    info_ = new PlainTextBlock(qs(loc("uninstaller.orphans.info")), TavrinTextStyle::callout, {}, this);
    infoRow->addWidget(info_);
    layout->addLayout(infoRow);
    layout->addWidget(new UninstallerSeparator(Qt::Horizontal, this));

    groups_ = new QStackedWidget(this);
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(side, 6, side, 6);
    column_->setSpacing(0);
    // The stretch stays last in the column and holds the rows at the top when they do not fill the
    // height.
    column_->addStretch(1);
    scroll_ = makeClearScrollArea(content, nullptr, true);
    groups_->addWidget(scroll_);
    empty_ = new TavrinEmptyState(QStringLiteral("checkmark"), qs(loc("uninstaller.orphans.none")));
    empty_->setObjectName(QStringLiteral("uninstallerOrphansEmpty"));
    groups_->addWidget(empty_);
    layout->addWidget(groups_, 1);
    layout->addWidget(new UninstallerSeparator(Qt::Horizontal, this));

    auto* bar = new QWidget(this);
    bar->setFixedHeight(static_cast<int>(Layout::kBottomBarHeight));
    auto* barRow = new QHBoxLayout(bar);
    const int barSide = static_cast<int>(Layout::kBottomBarSideInset);
    barRow->setContentsMargins(barSide, 0, barSide, 0);
    barRow->setSpacing(12);
    message_ = new UninstallerMessageLine(
        [this] {
            if (actions_.undo) {
                actions_.undo();
            }
        },
        bar);
    message_->hide();
    progress_ = new UninstallerProgressRow(bar);
    progress_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    progress_->hide();
    button_ = new TavrinPrimaryButton(
        QString(), QStringLiteral("trash"), false, false, std::nullopt,
        [this] {
            if (actions_.confirm) {
                actions_.confirm();
            }
        },
        bar);
    button_->setObjectName(QStringLiteral("uninstallerTrashButton"));
    button_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    barRow->addWidget(message_, 1, Qt::AlignVCenter);
    // Matters while the message is hidden: it then takes the free width and keeps the button at
    // the right edge. A visible message has stretch 1 and takes that width itself.
    barRow->addStretch(0);
    barRow->addWidget(progress_, 0, Qt::AlignVCenter);
    barRow->addWidget(button_, 0, Qt::AlignVCenter);
    layout->addWidget(bar);

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    applyTheme();
    setContent({});
}

UninstallerOrphanList::~UninstallerOrphanList() = default;

void UninstallerOrphanList::setContent(Content content) {
    // Rows are added but not removed, so the index each callback captures stays right for the life
    // of its row. With 2 rows made and 5 to show, this makes rows 2, 3 and 4.
    while (rows_.size() < content.rows.size()) {
        const int index = static_cast<int>(rows_.size());
        auto* row = new UninstallerOrphanRow({
            .tick = [this, index] { actions_.tick(index); },
            .reveal = [this, index] { actions_.reveal(index); },
            .ignore = [this, index] { actions_.ignore(index); },
        });
        // The index equals the number of rows already there, so the new row goes after them and
        // before the stretch. Inserting also gives the row its parent.
        column_->insertWidget(index, row);
        rows_.push_back(row);
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (i < content.rows.size()) {
            rows_[i]->setContent(std::move(content.rows[i]));
            rows_[i]->show();
        } else {
            // A spare row keeps its old content and waits for a longer list. After 5 rows, a
            // content with 1 hides rows 1 to 4 and rowsMade() remains 5.
            rows_[i]->hide();
        }
    }
    // The strings were moved out above, but the vector still has its elements, so its size and
    // empty() remain valid here.
    shown_ = static_cast<int>(content.rows.size());
    groups_->setCurrentWidget(content.rows.empty() ? static_cast<QWidget*>(empty_) : scroll_);

    message_->setVisible(content.message.has_value());
    if (content.message) {
        message_->setMessage(qs(content.message->text), content.message->isWarning);
    }
    // Set even without a message. The button sits inside the message line, so an offer is seen
    // only while that line is visible.
    message_->setUndo(content.offersUndo, content.undoEnabled);
    progress_->setVisible(content.progress.has_value());
    if (content.progress) {
        progress_->setText(qs(*content.progress));
    }
    // The button and the progress row exclude each other: one is shown exactly when the other is
    // hidden.
    button_->setVisible(!content.progress.has_value());
    button_->setTitle(qs(content.buttonTitle));
    button_->setEnabled(content.buttonEnabled);
}

// The limit is shown_, not the size of the pool, so a hidden spare row is not handed out. With 5
// rows made and 1 shown, row(0) is a row and row(1) is null.
UninstallerOrphanRow* UninstallerOrphanList::row(int index) const {
    return index >= 0 && index < shown_ ? rows_[static_cast<std::size_t>(index)] : nullptr;
}

// Colours only the info text; the rows and the message line follow the theme through their own
// subscriptions.
void UninstallerOrphanList::applyTheme() {
    info_->setColor(ViewEnvironment::theme(this).textSecondary());
}
