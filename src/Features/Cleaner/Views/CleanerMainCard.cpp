/*
 * Stacks three pages in one card and lets setState choose which is on top. The stage list serves
 * both the scanning and the idle face, and the empty page is built with it at construction; the
 * result view is made only when a done state first arrives, then reused. Stage rows are rebuilt
 * when the list of categories changes and otherwise updated in place. Clicks leave through the
 * callbacks in actions_, and the card changes its face only when the page hands it a new state.
 */
#include "Features/Cleaner/Views/CleanerMainCard.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/ViewModels/CleanerCategoryInfo.h"
#include "Features/Cleaner/Views/CleanerDoneView.h"
#include "Features/Cleaner/Views/CleanerStageRow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

using Face = CleanerWindowRules::MainFace;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// A hairline across the card.
class Separator final : public QWidget {
    Q_OBJECT

public:
    explicit Separator(QWidget* parent) : QWidget(parent) {
        setFixedHeight(1);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Reads the theme at paint time, so the line holds no colour that could go stale between
        // two paints.
        QPainter(this).fillRect(rect(), toQColor(ViewEnvironment::theme(this).hairline()));
    }
};

} // namespace

// The first page added to a QStackedLayout becomes the current one, so the stage list shows until
// the first setState. Later switches name the page by its widget, not by an index, so the order of
// the pages matters only for that start.
CleanerMainCard::CleanerMainCard(platform::Workspace& workspace, Actions actions, QWidget* parent)
    : QWidget(parent), workspace_(workspace), actions_(std::move(actions)) {
    auto* content = new QWidget;
    faces_ = new QStackedLayout(content);
    faces_->setContentsMargins(0, 0, 0, 0);

    stageList_ = makeStageList();
    faces_->addWidget(stageList_);

    // An empty page that holds the place of the result view, which needs a result to be
    // constructed and so cannot be made yet.
    doneHolder_ = new QWidget;
    auto* doneLayout = new QVBoxLayout(doneHolder_);
    doneLayout->setContentsMargins(0, 0, 0, 0);
    faces_->addWidget(doneHolder_);

    emptyHolder_ = new QWidget;
    auto* emptyLayout = new QVBoxLayout(emptyHolder_);
    emptyLayout->setContentsMargins(24, 24, 24, 24);
    empty_ = new TavrinEmptyState(QStringLiteral("checkmark.seal"), qs(loc("cleaner.optimizedStorage")),
                                  qs(loc("cleaner.noItemsSub")), nullptr, emptyHolder_);
    empty_->setMaximumWidth(360);
    emptyLayout->addWidget(empty_, 0, Qt::AlignCenter);
    faces_->addWidget(emptyHolder_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new TavrinPageCard(0, content, this));

    applyTheme();
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); });
}

CleanerMainCard::~CleanerMainCard() = default;

// Stacks a header, the scrolling rows and a footer. Only the scroll area has a stretch factor, so
// it takes the spare height while header and footer stay in view.
QWidget* CleanerMainCard::makeStageList() {
    auto* list = new QWidget;
    auto* stack = new QVBoxLayout(list);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    auto* header = new QWidget(list);
    auto* headerStack = new QVBoxLayout(header);
    headerStack->setContentsMargins(20, 20, 20, 20);
    headerStack->setSpacing(14);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    title_ = new PlainTextBlock({}, TavrinTextStyle::title2, {}, header);
    title_->setLineLimit(1);
    subtitle_ = new PlainTextBlock(qs(loc("cleanerWindow.scanPrompt")), TavrinTextStyle::callout, {}, header);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    headerStack->addLayout(texts);
    progress_ = new TavrinProgressBar(0, 4, false, std::nullopt, header);
    // Stays hidden until setState sees the scanning face.
    progress_->hide();
    headerStack->addWidget(progress_);
    stack->addWidget(header);

    separators_.push_back(new Separator(list));
    stack->addWidget(separators_.back());

    auto* rows = new QWidget;
    rowsLayout_ = new QVBoxLayout(rows);
    rowsLayout_->setContentsMargins(8, 8, 8, 8);
    rowsLayout_->setSpacing(2);
    // Keeps a short list at the top of the scroll area. It must remain the last item, which is why
    // setState inserts rows at an index.
    rowsLayout_->addStretch(1);
    auto* scroll = makeClearScrollArea(rows, list, true);
    stack->addWidget(scroll, 1);

    separators_.push_back(new Separator(list));
    stack->addWidget(separators_.back());

    auto* footer = new QWidget(list);
    footer->setFixedHeight(48);
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(20, 0, 20, 0);
    footerRow->setSpacing(8);
    trashSymbol_ = new SymbolImage(QStringLiteral("trash"), footer);
    trashSymbol_->setPointSize(11);
    trashSymbol_->setAccessibleName({});
    trashText_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, footer);
    trashText_->setLineLimit(2);
    emptyTrash_ = new TavrinTextButton(
        qs(loc("cleanerWindow.emptyTrash")), true,
        [this] {
            // Each action may be left empty; calling an empty std::function would throw, so the
            // click is then ignored.
            if (actions_.emptyTrash) {
                actions_.emptyTrash();
            }
        },
        footer);
    footerRow->addWidget(trashSymbol_, 0, Qt::AlignVCenter);
    footerRow->addWidget(trashText_, 1, Qt::AlignVCenter);
    footerRow->addWidget(emptyTrash_, 0, Qt::AlignVCenter);
    footerRow->addSpacing(8);
    stack->addWidget(footer);
    return list;
}

void CleanerMainCard::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_->setColor(theme.textPrimary());
    subtitle_->setColor(theme.textSecondary());
    trashSymbol_->setColor(toQColor(theme.textSecondary()));
    trashText_->setColor(theme.textSecondary());
}

// The done and empty faces return early and leave the stage list with its earlier content. That is
// never on show, because the scanning and idle faces refresh the list in the same call that brings
// it to the front.
void CleanerMainCard::setState(const State& state) {
    face_ = state.face;
    switch (state.face) {
    case Face::done: {
        // Later done states reuse the view and pass it the new result. A state without a result
        // falls back to a default CleanerResult, so the view gets a value either way.
        if (done_ == nullptr) {
            done_ = new CleanerDoneView(
                state.result.value_or(CleanerResult{}), state.hasItemsLeft,
                [this] {
                    if (actions_.dismissResult) {
                        actions_.dismissResult();
                    }
                },
                [this] {
                    if (actions_.rescan) {
                        actions_.rescan();
                    }
                },
                workspace_, doneHolder_);
            doneHolder_->layout()->addWidget(done_);
        } else {
            done_->setResult(state.result.value_or(CleanerResult{}), state.hasItemsLeft);
        }
        faces_->setCurrentWidget(doneHolder_);
        return;
    }
    case Face::empty:
        faces_->setCurrentWidget(emptyHolder_);
        return;
    case Face::scanning:
    case Face::idle:
        break;
    }
    faces_->setCurrentWidget(stageList_);
    title_->setText(qs(state.stages.title));
    // Only the scanning face shows the bar, but its value is set in the idle face too.
    progress_->setVisible(state.face == Face::scanning);
    progress_->setValue(state.scanProgress);

    // The rows stay while the categories do; a scan moving on only updates them.
    bool sameCategories = rows_.size() == state.stages.rows.size();
    // The sizes are compared first, so the index is valid in both lists, and the loop stops at the
    // first difference. Order counts: the categories A, B against B, A lead to a rebuild.
    for (std::size_t i = 0; sameCategories && i < rows_.size(); ++i) {
        sameCategories = rows_[i]->category() == state.stages.rows[i].category;
    }
    if (!sameCategories) {
        for (auto* row : rows_) {
            // Deleting a child widget also takes it out of its layout, so after the loop
            // rowsLayout_ holds just the stretch. The pointers in rows_ dangle until the clear
            // that follows.
            delete row;
        }
        rows_.clear();
        for (const auto& row : state.stages.rows) {
            auto* view =
                new CleanerStageRow(row.category, localizedInfo(row.category, state.minimumLargeFileMB),
                                    row.stage, rowsLayout_->parentWidget());
            // rows_.size() is the number of rows placed so far, so three rows go in at 0, 1 and 2
            // and the stretch moves on to 3. Appending with addWidget would put them below the
            // stretch.
            rowsLayout_->insertWidget(static_cast<int>(rows_.size()), view);
            rows_.push_back(view);
        }
    } else {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            // The info is renewed even though the category is the same, because it also depends on
            // minimumLargeFileMB, which can differ between two states.
            rows_[i]->setInfo(localizedInfo(state.stages.rows[i].category, state.minimumLargeFileMB));
            rows_[i]->setStage(state.stages.rows[i].stage);
        }
    }

    trashText_->setText(qs(state.trash.text));
    // With the button beside it the text is held to one line; without it the text may use two.
    trashText_->setLineLimit(state.trash.offersEmptying ? 1 : 2);
    emptyTrash_->setVisible(state.trash.offersEmptying);
    // During a cleaning the button stays in place if emptying is offered, but cannot be pressed.
    emptyTrash_->setEnabled(!state.isCleaning);
}

#include "CleanerMainCard.moc"
