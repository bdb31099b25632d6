/*
 * Keeps two builds of the button row, one with titles and one of icons, stacked so that one shows
 * at a time above the dashboard. Changes in the service reach refresh(), which writes the button
 * state into both rows and then has chooseHeader() pick the one that fits; a resize goes to
 * chooseHeader() alone. A press of the scan button marks the page as scanned, starts the service's
 * scan, and has the completion take the mark back when the scan did not run to its end. The mark
 * is kept here and in the dashboard, and setHasScannedAtLeastOnce() writes both.
 */
#include "Features/Cleaner/Views/ZodizCleanerPageView.h"

#include "Core/Architecture/TavrinMenuBarCoordinator.h"
#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Services/DiskCleanerServiceProtocol.h"
#include "Features/Cleaner/ViewModels/ZodizCleanerPageRules.h"
#include "Features/Cleaner/Views/DiskCleanerDashboardView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/Views/PlainText.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QSpacerItem>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

namespace Rules = ZodizCleanerPageRules;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

void openCleanerSection() {
    // The hub window comes after the notch at start-up; a click before it
    // exists has nowhere to go.
    if (TavrinMenuBarCoordinator::hasShared()) {
        TavrinMenuBarCoordinator::shared().openMainWindow(TavrinHubSection::cleaner);
    }
}

} // namespace

ZodizCleanerPageView::ZodizCleanerPageView(DiskCleanerServiceProtocol& cleanerService, QWidget* parent)
    : ZodizCleanerPageView(cleanerService, openCleanerSection, parent) {}

// The opener is called on a click without being checked, so it must hold a function.
ZodizCleanerPageView::ZodizCleanerPageView(DiskCleanerServiceProtocol& cleanerService,
                                           Opener openCleanerWindow, QWidget* parent)
    : QWidget(parent), cleanerService_(cleanerService), openCleanerWindow_(std::move(openCleanerWindow)) {
    setObjectName(QStringLiteral("zodizCleanerPage"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(Rules::kSpacing));

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("zodizCleanerPageHeader"));
    header->setFixedHeight(static_cast<int>(Rules::kRowHeight));
    headers_ = new QStackedLayout(header);
    headers_->setContentsMargins(0, 0, 0, 0);
    wide_ = makeHeader(true);
    compact_ = makeHeader(false);
    headers_->addWidget(wide_.row);
    headers_->addWidget(compact_.row);
    column->addWidget(header);

    dashboard_ = new DiskCleanerDashboardView(cleanerService_, hasScannedAtLeastOnce_);
    // The stretch gives the summary all the height left under the header, whose own height is
    // fixed.
    column->addWidget(dashboard_, 1);

    // The delivered value is ignored and refresh() reads all three values again, so it doesn't
    // matter which of them changes first.
    const auto follow = [this](const auto&) { refresh(); };
    subscriptions_.add(cleanerService_.foundItems().subscribeChanges(follow));
    subscriptions_.add(cleanerService_.isScanning().subscribeChanges(follow));
    subscriptions_.add(cleanerService_.isCleaning().subscribeChanges(follow));
    // Comes last because it needs both rows built; it decides for the first time which of the
    // review and open-window buttons is visible.
    refresh();
}

ZodizCleanerPageView::~ZodizCleanerPageView() = default;

// Despite its name the flag also decides the title of the open-window button; only the review
// button is titled in both rows.
ZodizCleanerPageView::Header ZodizCleanerPageView::makeHeader(bool showsScanTitle) {
    Header header;
    header.row = new QWidget;
    header.row->setObjectName(showsScanTitle ? QStringLiteral("zodizCleanerPageRowWide")
                                             : QStringLiteral("zodizCleanerPageRowCompact"));
    auto* row = new QHBoxLayout(header.row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(static_cast<int>(Rules::kRowSpacing));
    // Takes up the free width and so pushes the buttons to the trailing edge. Its own width is a
    // minimum that counts in the row's minimum size, so chooseHeader() reserves this gap too.
    row->addItem(new QSpacerItem(static_cast<int>(Rules::kLeadingSpace), 0, QSizePolicy::MinimumExpanding,
                                 QSizePolicy::Minimum));

    const auto titled = [showsScanTitle](std::string_view key) -> std::optional<QString> {
        if (!showsScanTitle) {
            return std::nullopt;
        }
        return text(loc(key));
    };
    // Starts with the idle title; refresh() sets the real one on the wide row before the
    // constructor returns.
    header.scan =
        new TavrinSecondaryButton(titled(Rules::scanTitleKey(false)), QStringLiteral("magnifyingglass"),
                                  false, false, Rules::kButtonHeight, [this] { scan(); });
    header.scan->setObjectName(QStringLiteral("zodizCleanerPageScan"));
    row->addWidget(header.scan, 0, Qt::AlignVCenter);

    header.review =
        new TavrinPrimaryButton(text(loc("cleaner.zodiz.review")), QStringLiteral("arrow.up.forward.app"),
                                false, false, Rules::kButtonHeight, [this] { openCleanerWindow_(); });
    header.review->setObjectName(QStringLiteral("zodizCleanerPageReview"));
    row->addWidget(header.review, 0, Qt::AlignVCenter);

    const QString openLabel = text(loc("cleaner.openWindow"));
    header.openWindow =
        new TavrinSecondaryButton(titled("cleaner.openWindow"), QStringLiteral("macwindow"), false, false,
                                  Rules::kButtonHeight, [this] { openCleanerWindow_(); });
    header.openWindow->setObjectName(QStringLiteral("zodizCleanerPageOpenWindow"));
    // Said and shown on the icon alone as well.
    header.openWindow->setToolTip(plainToolTip(openLabel));
    header.openWindow->setAccessibleName(openLabel);
    row->addWidget(header.openWindow, 0, Qt::AlignVCenter);
    return header;
}

// Like the three button getters below, it follows the row shown now, so the pointer it returns
// differs once a resize switches rows.
QWidget* ZodizCleanerPageView::buttonRow() const {
    return shownHeader().row;
}

TavrinSecondaryButton* ZodizCleanerPageView::scanButton() const {
    return shownHeader().scan;
}

TavrinPrimaryButton* ZodizCleanerPageView::reviewButton() const {
    return shownHeader().review;
}

TavrinSecondaryButton* ZodizCleanerPageView::openWindowButton() const {
    return shownHeader().openWindow;
}

// The width asks for the titled row even while the icons show, so a parent that grants the hint
// gets titles.
QSize ZodizCleanerPageView::sizeHint() const {
    const QSize body = dashboard_->sizeHint();
    return {std::max(body.width(), wide_.row->sizeHint().width()),
            static_cast<int>(Rules::kRowHeight + Rules::kSpacing) + body.height()};
}

// Measured on the icon row: with the titled row's minimum, a layout would never let the page get
// narrow enough to switch to icons.
QSize ZodizCleanerPageView::minimumSizeHint() const {
    return {compact_.row->minimumSizeHint().width(), static_cast<int>(Rules::kRowHeight)};
}

void ZodizCleanerPageView::refresh() {
    const bool isScanning = cleanerService_.isScanning().get();
    const bool isCleaning = cleanerService_.isCleaning().get();
    const bool reviews =
        Rules::trailing(!cleanerService_.foundItems().get().empty(), isScanning) == Rules::Trailing::review;
    // The hidden row is updated as well, so that it is already right when a resize brings it up.
    // Only the wide row has a scan title to change.
    for (const Header* header : {&wide_, &compact_}) {
        if (header == &wide_) {
            header->scan->setTitle(text(loc(Rules::scanTitleKey(isScanning))));
        }
        header->scan->setEnabled(Rules::scanEnabled(isScanning, isCleaning));
        header->review->setVisible(reviews);
        header->openWindow->setVisible(!reviews);
    }
    // A new title or a swapped button changes the width the wide row needs, so the choice is made
    // again after both rows are set.
    chooseHeader();
}

// An exact fit counts: if the titled row needs 300, a page 300 wide shows titles and one 299 wide
// shows icons. The flag is set first because shownHeader() reads it.
void ZodizCleanerPageView::chooseHeader() {
    // The first row that fits: titles when the width allows them.
    showsTitles_ = wide_.row->minimumSizeHint().width() <= width();
    if (headers_->currentWidget() != shownHeader().row) {
        headers_->setCurrentWidget(shownHeader().row);
    }
}

void ZodizCleanerPageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    chooseHeader();
}

void ZodizCleanerPageView::scan() {
    // Before the scan starts, so that a scan ending with nothing to clean
    // says so rather than asking for a scan again.
    setHasScannedAtLeastOnce(true);
    // The completion may come after the page is gone; the guarded pointer is null by then and the
    // result is dropped.
    QPointer<ZodizCleanerPageView> page(this);
    cleanerService_.scanForCleanableItems([page](bool ranToEnd) {
        // Cancelled or refused: an empty result is again no scan at all.
        if (!ranToEnd && page != nullptr) {
            page->setHasScannedAtLeastOnce(false);
        }
    });
}

void ZodizCleanerPageView::setHasScannedAtLeastOnce(bool hasScannedAtLeastOnce) {
    hasScannedAtLeastOnce_ = hasScannedAtLeastOnce;
    dashboard_->setHasScannedAtLeastOnce(hasScannedAtLeastOnce);
}
