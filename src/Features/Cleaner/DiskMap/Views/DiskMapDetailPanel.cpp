/*
 * Shows one item of the disk map in a side card: its icon and path, its share of the home total, a
 * note on what can be cleaned, its largest children, and the buttons that act on it. The
 * constructor builds the fixed widgets once, and apply() then fills them from the current node and
 * the model. A new node arrives through setNode() and a changed snapshot through reload(), and
 * both end in apply(), which also rebuilds the rows of children. Colours are set apart from the
 * content, in applyTheme(), which runs after each fill and again when the view environment
 * changes. The button row is arranged anew after a fill and on each resize.
 */
#include "Features/Cleaner/DiskMap/Views/DiskMapDetailPanel.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Cleaner/DiskMap/DiskMapModel.h"
#include "Features/Cleaner/DiskMap/Layout/DiskMapFormat.h"
#include "Features/Cleaner/DiskMap/Layout/DiskMapPageRules.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapIcon.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapReviewableSwatch.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapShareRing.h"
#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"
#include "Shared/UIComponents/Views/ElidedLine.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Shared/Utilities/TavrinByteFormat.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace {

// Used twice: as the card's padding and, in arrangeSecondary(), to work out the width left inside
// it. The two must stay equal, or the buttons are arranged for a width they don't have.
constexpr int kCardPadding = 16;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

std::string bytesText(std::int64_t bytes) {
    return TavrinByteFormat::string(bytes, LocalizationManager::appLocale());
}

// The home folder written as a tilde, as file managers show paths. The
// map's paths are built from the home folder as given, links and all, so
// they are matched against that spelling, not the resolved one the
// cleaner's items are shown against (HomeRelativePath).
QString abbreviated(const std::string& path, const std::string& home) {
    // A bare prefix is not enough: with home "/Users/ann", the path "/Users/anna/x" starts with it
    // but lies elsewhere, so the next character must be a slash. "/Users/ann/x" becomes "~/x" and
    // the home folder itself "~". An empty home is ruled out first, since it is a prefix of every
    // path and would put a tilde before any absolute one.
    if (!home.empty() && path.rfind(home, 0) == 0 &&
        (path.size() == home.size() || path[home.size()] == '/')) {
        return QStringLiteral("~") + QString::fromStdString(path.substr(home.size()));
    }
    return QString::fromStdString(path);
}

constexpr TavrinTextStyle kPathStyle = TavrinTextStyle::metricOf(11, TavrinFontWeight::medium);
constexpr TavrinTextStyle kRowSizeStyle = TavrinTextStyle::metricOf(11.5, TavrinFontWeight::medium);

// One of the largest children: its name and size over a bar of its part of
// the item. Only a folder's row acts: it opens the folder.
class LargestRow final : public QWidget {
    Q_OBJECT

public:
    // Takes its own copy of the child, so the row doesn't depend on the panel's node staying as it
    // is. The row has no colours of its own until applyTheme() is called on it.
    LargestRow(DiskMapNode child, double fraction, std::function<void(const DiskMapNode&)> open,
               QWidget* parent)
        : QWidget(parent), child_(std::move(child)), open_(std::move(open)) {
        setAttribute(Qt::WA_TranslucentBackground);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 3, 0, 3);
        column->setSpacing(3);
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        name_ =
            new ElidedLine(TavrinTextStyle::callout, Qt::ElideRight, Qt::AlignLeft | Qt::AlignVCenter, this);
        name_->setText(qs(child_.displayName()));
        size_ = new ElidedLine(kRowSizeStyle, Qt::ElideNone, Qt::AlignRight | Qt::AlignVCenter, this);
        size_->setText(qs(bytesText(child_.bytes)));
        // The name takes the spare width and is cut with an ellipsis when short of room; the size
        // keeps its full text.
        line->addWidget(name_, 1);
        line->addSpacing(4);
        line->addWidget(size_);
        column->addLayout(line);
        bar_ = new TavrinProgressBar(fraction, 4, false, std::nullopt, this);
        bar_->setFixedHeight(3);
        column->addWidget(bar_);
        // A disabled widget gets no mouse events from Qt, so a file's row can be read but not
        // clicked.
        setEnabled(child_.isFolder);
        setCursor(child_.isFolder ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setAccessibleName(qs(child_.displayName() + ", " + bytesText(child_.bytes)));
        setAccessibleDescription(child_.isFolder ? qs(loc("diskMap.enterHint")) : QString());
    }

    void applyTheme(const TavrinTheme& theme) {
        name_->setColor(toQColor(theme.textPrimary()));
        size_->setColor(toQColor(theme.textSecondary()));
        bar_->setOverrideColor(toQColor(theme.textTertiary()));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The button has to come up inside the row: dragging off it before letting go cancels the
        // click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            child_.isFolder) {
            // The panel may be rebuilt by what this does.
            const DiskMapNode child = child_;
            // The node and the callback are both held in locals for the length of the call, and
            // nothing of the row is touched once it returns.
            const auto open = open_;
            open(child);
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }

private:
    DiskMapNode child_;
    std::function<void(const DiskMapNode&)> open_;
    ElidedLine* name_;
    ElidedLine* size_;
    TavrinProgressBar* bar_;
};

} // namespace

// Keeps a reference to the model, which must therefore outlive the panel. Both callbacks are
// called without a test for empty, so each must hold a function.
DiskMapDetailPanel::DiskMapDetailPanel(DiskMapModel& model, std::function<void()> reviewInCleaner,
                                       std::function<void(const DiskMapNode&)> open, QWidget* parent)
    : QWidget(parent), model_(model), reviewInCleaner_(std::move(reviewInCleaner)), open_(std::move(open)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(qs(loc("diskMap.detail.label")));

    auto* body = new QWidget;
    auto* stack = new QVBoxLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(11);

    // Holds what may grow taller than the card. The buttons are put into the body below it
    // instead, so they stay in view while this part scrolls.
    auto* scrolled = new QWidget;
    auto* column = new QVBoxLayout(scrolled);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(15);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    icon_ = new DiskMapIcon({}, false, 34, scrolled);
    header->addWidget(icon_, 0, Qt::AlignVCenter);
    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    name_ = new ElidedLine(TavrinTextStyle::bodyStrong, Qt::ElideRight, Qt::AlignLeft | Qt::AlignVCenter,
                           scrolled);
    path_ = new ElidedLine(kPathStyle, Qt::ElideMiddle, Qt::AlignLeft | Qt::AlignVCenter, scrolled);
    names->addWidget(name_);
    names->addWidget(path_);
    header->addLayout(names, 1);
    column->addLayout(header);

    auto* hero = new QHBoxLayout;
    hero->setSpacing(14);
    ring_ = new DiskMapShareRing(0, {}, scrolled);
    hero->addWidget(ring_, 0, Qt::AlignVCenter);
    auto* figures = new QVBoxLayout;
    figures->setSpacing(3);
    size_ = new PlainTextBlock({}, TavrinTextStyle::display(24), {}, scrolled);
    size_->setLineLimit(1);
    ofHome_ = new PlainTextBlock(qs(loc("diskMap.detail.ofHome")), TavrinTextStyle::callout, {}, scrolled);
    modified_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, scrolled);
    figures->addWidget(size_);
    figures->addWidget(ofHome_);
    figures->addWidget(modified_);
    hero->addLayout(figures, 1);
    column->addLayout(hero);

    note_ = new QWidget(scrolled);
    // The style sheet set in applyTheme() finds the note by this name; changing one without the
    // other loses its background.
    note_->setObjectName(QStringLiteral("diskMapNote"));
    note_->setAttribute(Qt::WA_StyledBackground);
    auto* noteRow = new QHBoxLayout(note_);
    noteRow->setContentsMargins(10, 10, 10, 10);
    noteRow->setSpacing(9);
    auto* swatch = new DiskMapReviewableSwatch(note_);
    noteRow->addWidget(swatch, 0, Qt::AlignTop);
    noteRow->itemAt(0)->widget()->setContentsMargins(0, 2, 0, 0);
    noteLine_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, note_);
    noteRow->addWidget(noteLine_, 1);
    column->addWidget(note_);

    largestBox_ = new QWidget(scrolled);
    largestColumn_ = new QVBoxLayout(largestBox_);
    largestColumn_->setContentsMargins(0, 0, 0, 0);
    largestColumn_->setSpacing(5);
    auto* eyebrow = new TavrinEyebrow(qs(loc("diskMap.detail.largest")), std::nullopt, largestBox_);
    eyebrow->setContentsMargins(0, 0, 0, 2);
    // The heading stays in the column for good. apply() appends the rows below it and later
    // removes just those.
    largestColumn_->addWidget(eyebrow);
    column->addWidget(largestBox_);
    column->addStretch(1);

    stack->addWidget(makeClearScrollArea(scrolled, body, true), 1);

    auto* actions = new QVBoxLayout;
    actions->setSpacing(8);
    review_ = new TavrinPrimaryButton(
        qs(loc("diskMap.reviewInCleaner")), QStringLiteral("sparkles"), false, true, std::nullopt,
        [this] { reviewInCleaner_(); }, body);
    actions->addWidget(review_);
    secondary_ = new QWidget(body);
    secondaryLine_ = new QBoxLayout(QBoxLayout::LeftToRight, secondary_);
    secondaryLine_->setContentsMargins(0, 0, 0, 0);
    secondaryLine_->setSpacing(8);
    enter_ = new TavrinSecondaryButton(
        qs(loc("diskMap.enter")), QStringLiteral("arrow.down.forward.circle"), false, true, std::nullopt,
        [this] {
            // Opening may give the panel another node while the call still runs, which would
            // change node_ under a reference to it. The copy keeps the callee's argument fixed.
            const DiskMapNode node = node_;
            open_(node);
        },
        secondary_);
    finder_ = new TavrinSecondaryButton(
        qs(loc("diskMap.showInFinder")), QStringLiteral("folder"), false, true, std::nullopt,
        [this] { model_.showInFinder(node_); }, secondary_);
    secondaryLine_->addWidget(enter_);
    secondaryLine_->addWidget(finder_);
    actions->addWidget(secondary_);
    auto* neverRow = new QHBoxLayout;
    neverRow->setSpacing(6);
    lock_ = new SymbolImage(QStringLiteral("lock"), body);
    lock_->setPointSize(TavrinTextStyle::callout.size);
    never_ = new PlainTextBlock(qs(loc("diskMap.detail.never")), TavrinTextStyle::callout, {}, body);
    never_->setLineLimit(1);
    neverRow->addStretch(1);
    neverRow->addWidget(lock_, 0, Qt::AlignVCenter);
    neverRow->addWidget(never_, 0, Qt::AlignVCenter);
    neverRow->addStretch(1);
    actions->addLayout(neverRow);
    stack->addLayout(actions);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new TavrinPageCard(kCardPadding, body, this));

    // One generic handler that ignores the new value: reload() reads the snapshot from the model
    // itself.
    const auto changed = [this](const auto&) { reload(); };
    subscriptions_.push_back(model_.snapshot().subscribeChanges(changed));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); });
    // Comes last because it writes to nearly every widget made above.
    apply();
}

DiskMapDetailPanel::~DiskMapDetailPanel() = default;

// An equal node is dropped without redrawing anything. When the model's answers about the same
// node have changed, reload() is the way in.
void DiskMapDetailPanel::setNode(DiskMapNode node) {
    if (node == node_) {
        return;
    }
    node_ = std::move(node);
    apply();
}

// Fills the panel again with the node it already has, without the equality test of setNode().
void DiskMapDetailPanel::reload() {
    apply();
}

PlainTextBlock* DiskMapDetailPanel::modifiedText() const {
    // isHidden() tells whether the line itself was hidden, not whether it is on screen, so the
    // answer is right even before the panel is first shown. The note and the rows below are tested
    // the same way.
    return modified_->isHidden() ? nullptr : modified_;
}

PlainTextBlock* DiskMapDetailPanel::noteText() const {
    return note_->isHidden() ? nullptr : noteLine_;
}

std::vector<QWidget*> DiskMapDetailPanel::largestRows() const {
    return largestBox_->isHidden() ? std::vector<QWidget*>{} : rows_;
}

// Every fill goes through here and sets each part anew, including whether it is visible, so
// nothing of the former node is left behind. It can be repeated at any time.
void DiskMapDetailPanel::apply() {
    const auto& snapshot = model_.snapshot().get();
    // Without a snapshot there is no home total, so the node is measured against itself. A 20 GB
    // folder in an 80 GB home is shared out as 20 of 80; with no snapshot, as 20 of 20.
    const std::int64_t home = snapshot ? snapshot->root.bytes : node_.bytes;

    icon_->setPath(node_.path, node_.isFolder);
    name_->setText(qs(node_.displayName()));
    path_->setText(abbreviated(node_.path, model_.root()));
    ring_->setValues(DiskMapPageRules::share(node_.bytes, home), qs(DiskMapFormat::share(node_.bytes, home)));
    size_->setText(qs(bytesText(node_.bytes)));
    const auto modified =
        DiskMapPageRules::modifiedAt(model_.modificationDate(node_), ViewTiming::clock().now());
    modified_->setText(modified ? qs(*modified) : QString());
    modified_->setVisible(modified.has_value());
    // The ring's parent is the whole scrolled content, as layouts are not widgets, so the share
    // and size are read out as the name of that content.
    ring_->parentWidget()->setAccessibleName(
        qs(DiskMapFormat::share(node_.bytes, home) + ", " + bytesText(node_.bytes)));

    const bool covered = model_.safeCategory(node_).has_value();
    // The bytes inside are asked for just when they matter: a covered node counts as a whole and a
    // file has nothing inside, so both pass 0. A folder that is not covered but holds 300 MB of
    // reviewable files passes false, true and 300 MB to the rules.
    const std::int64_t inside = covered || !node_.isFolder ? 0 : model_.reviewableBytes(node_);
    const auto detail = DiskMapPageRules::detail(covered, node_.isFolder, inside);
    noteLine_->setText(qs(detail.noteText));
    note_->setVisible(detail.note != DiskMapPageRules::Note::none);
    review_->setVisible(detail.offersReview);

    // A handful of rows at most: rebuilt, not reused.
    for (auto* row : rows_) {
        // Deletion waits for the event loop, so the old row is hidden first, or it would stand
        // among the new ones until then. Deleting at once would be unsafe, as this may run from
        // within a click on that very row.
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    for (const auto* child : DiskMapPageRules::largest(node_)) {
        // The bar measures the child against this node, not against home as the ring does: for 5
        // GB in a 20 GB folder it gets 5 of 20.
        auto* row =
            new LargestRow(*child, DiskMapPageRules::share(child->bytes, node_.bytes), open_, largestBox_);
        largestColumn_->addWidget(row);
        // Qt doesn't show a child added to a parent already on screen by itself. If the box is
        // still hidden, the row appears along with it.
        row->show();
        rows_.push_back(row);
    }
    // With no rows the heading goes too, as it sits in the same box.
    largestBox_->setVisible(!rows_.empty());
    enter_->setVisible(node_.isFolder);
    // Has to follow the loop, since the new rows have no colours yet. The arranging after it
    // relies on the enter button's visibility set just above.
    applyTheme();
    arrangeSecondary();
}

void DiskMapDetailPanel::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    name_->setColor(toQColor(theme.textPrimary()));
    path_->setColor(toQColor(theme.textTertiary()));
    size_->setColor(theme.textPrimary());
    ofHome_->setColor(theme.textSecondary());
    modified_->setColor(theme.textTertiary());
    noteLine_->setColor(theme.textPrimary());
    never_->setColor(theme.textTertiary());
    lock_->setColor(toQColor(theme.textTertiary()));
    // The selector limits the background to the note itself, so its children don't inherit it.
    // HexArgb writes the alpha as well, which a plain colour name would drop.
    note_->setStyleSheet(QStringLiteral("#diskMapNote { background: %1; border-radius: 10px; }")
                             .arg(toQColor(theme.accentSoft()).name(QColor::HexArgb)));
    for (auto* row : rows_) {
        // The cast holds because apply() is the one place that fills rows_, and it puts in nothing
        // but LargestRow.
        static_cast<LargestRow*>(row)->applyTheme(theme);
    }
}

void DiskMapDetailPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeSecondary();
}

// Hints of 120 and 150 with a spacing of 8 need 278. A panel 310 wide leaves 278 after the padding
// and keeps them in one line; one 300 wide leaves 268 and stacks them.
void DiskMapDetailPanel::arrangeSecondary() {
    // Side by side while both fit, else one above the other.
    int needed = finder_->sizeHint().width();
    // For a file the enter button is hidden and takes no room, so neither its width nor the gap is
    // counted.
    if (!enter_->isHidden()) {
        needed += enter_->sizeHint().width() + secondaryLine_->spacing();
    }
    // The row spans the card's content; its own width may still be the one
    // of a layout not yet run (the panel just shown, or given a new width).
    const int room = width() - 2 * kCardPadding;
    const auto direction = needed <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (secondaryLine_->direction() != direction) {
        secondaryLine_->setDirection(direction);
    }
}

#include "DiskMapDetailPanel.moc"
