/*
 * Builds the cleaner's tile as a card around four stacked pages, of which one shows at a time, and
 * keeps it in step with the service and the summary store. All pages are made once in the
 * constructor; later changes only set values and switch pages. refreshState handles the status,
 * live mark, progress and page, refreshSummary the figures of the result page, and applyTheme and
 * alignHeadline the look. The scan buttons only call the service, whose published values then come
 * back through the subscriptions. The refresh methods use the widget pointers unchecked, so
 * everything must be built before the first of them runs.
 */
#include "Features/Cleaner/Hub/Views/CleanerHubTile.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/Cleaner/Services/CleanerScanSummaryStore.h"
#include "Features/Cleaner/Services/DiskCleanerServiceProtocol.h"
#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentBar.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Shared/Utilities/TavrinByteFormat.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <cmath>

namespace {

namespace Rules = CleanerHubTileRules;

constexpr int kSpacing = 10;
constexpr int kHeadlineSpacing = 6;
constexpr double kProgressHeight = 4;
constexpr TavrinTextStyle kTotalStyle = TavrinTextStyle::display(26);
constexpr double kTrashSymbolSize = 11;
constexpr int kTrashSpacing = 6;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Gives the four pages the same margins and spacing, so that content does not shift when the tile
// switches between them. The layout belongs to the page it is constructed on.
QVBoxLayout* column(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    return layout;
}

// A button at its own size at the leading edge.
void addLeading(QVBoxLayout* layout, QWidget* button) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(button);
    // The stretch takes the spare width; without it the button's cell would span the whole row.
    row->addStretch(1);
    layout->addLayout(row);
}

} // namespace

CleanerHubTile::CleanerHubTile(DiskCleanerServiceProtocol& cleaner, CleanerScanSummaryStore& store,
                               TavrinHubTileContext hub, QWidget* parent)
    : QWidget(parent), cleaner_(cleaner), store_(store), hub_(std::move(hub)) {
    setObjectName(QStringLiteral("cleanerHubTile"));
    setAttribute(Qt::WA_TranslucentBackground);

    auto* content = new QWidget;
    pages_ = new QStackedLayout(content);
    pages_->setContentsMargins(0, 0, 0, 0);
    // Each of these calls also fills the member pointers of the widgets on its page, which the
    // refresh methods use later.
    scanningPage_ = makeScanning();
    resultPage_ = makeResult();
    nothingPage_ = makeNothing();
    neverPage_ = makeNever();
    for (QWidget* page : {scanningPage_, resultPage_, nothingPage_, neverPage_}) {
        pages_->addWidget(page);
    }

    const auto manifest = TavrinModuleManifest::manifest(TavrinModuleID::cleaner);
    TavrinModuleCard::Options options;
    options.openLabel = text(loc("hub.home.openModule", loc("module.cleaner")));
    // The hub may leave this function empty, and calling an empty std::function throws, so it is
    // tested at each use.
    options.onOpen = [this] {
        if (hub_.open) {
            hub_.open();
        }
    };
    card_ = new TavrinModuleCard(text(manifest.symbol), text(loc("module.cleaner")), options, content, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card_);

    // The handler ignores the value it is given and reads everything again from the service, so
    // one handler serves all three sources and the order of their notifications does not matter to
    // the final state.
    const auto followState = [this](const auto&) { refreshState(); };
    subscriptions_.add(cleaner_.isScanning().subscribeChanges(followState));
    subscriptions_.add(cleaner_.isCleaning().subscribeChanges(followState));
    subscriptions_.add(cleaner_.scanProgress().subscribeChanges(followState));
    // The figures are filled in first and the page is chosen second, so the result page already
    // holds the new summary when it comes to the front.
    subscriptions_.add(store_.summary().subscribeChanges([this](const auto&) {
        refreshSummary();
        refreshState();
    }));
    // The changes are bits that can arrive together, hence two separate tests and no else. A
    // larger text scale changes the font descents, on which the headline's alignment depends.
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
        if ((changes & ViewEnvironment::textScaleChanged) != 0) {
            alignHeadline();
        }
    }));
    // The first fill is done here, in the same order as in the summary handler, so the tile is
    // complete before any change is announced.
    applyTheme();
    refreshSummary();
    refreshState();
}

// Members are destroyed in reverse order of declaration, so subscriptions_, declared last, goes
// first, and the child widgets its handlers use go only later, with the QWidget base. Keep it last
// when adding members.
CleanerHubTile::~CleanerHubTile() = default;

// Needs no tile, so the same text can be had elsewhere; refreshState uses it too, which keeps the
// two from drifting apart.
std::string CleanerHubTile::status(DiskCleanerServiceProtocol& cleaner, CleanerScanSummaryStore& store) {
    return Rules::status(cleaner.isScanning().get(), cleaner.isCleaning().get(), cleaner.scanProgress().get(),
                         store.currentSummary(), ViewTiming::clock().now(), LocalizationManager::appLocale());
}

// A fixed size, whichever page shows, so a scan that starts or ends does not make the grid lay
// itself out again.
QSize CleanerHubTile::sizeHint() const {
    return {300, 236};
}

// The bar starts at 0 and without a percentage of its own; refreshState sets the value, and the
// percentage appears in the card's status.
QWidget* CleanerHubTile::makeScanning() {
    auto* page = new QWidget;
    auto* layout = column(page);
    progress_ = new TavrinProgressBar(0, kProgressHeight, false);
    progress_->setObjectName(QStringLiteral("cleanerHubTileProgress"));
    layout->addWidget(progress_);
    layout->addStretch(1);
    return page;
}

// From top to bottom: the headline, the segment bar and, pushed to the lower edge by the stretch,
// the note about the Trash. The total and the segments start empty until refreshSummary fills
// them, and the colours come from applyTheme.
QWidget* CleanerHubTile::makeResult() {
    auto* page = new QWidget;
    auto* layout = column(page);

    headline_ = new QWidget;
    headline_->setObjectName(QStringLiteral("cleanerHubTileHeadline"));
    auto* headlineRow = new QHBoxLayout(headline_);
    headlineRow->setContentsMargins(0, 0, 0, 0);
    headlineRow->setSpacing(kHeadlineSpacing);
    total_ = new PlainTextBlock({}, kTotalStyle, {});
    total_->setObjectName(QStringLiteral("cleanerHubTileTotal"));
    total_->setLineLimit(1);
    // The figure keeps exactly its own width, and the caption, with stretch 1, takes what is left
    // of the row.
    total_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    recoverable_ = new PlainTextBlock(text(loc("hub.cleaner.recoverable")), TavrinTextStyle::callout, {});
    recoverable_->setLineLimit(1);
    headlineRow->addWidget(total_, 0, Qt::AlignBottom);
    // The caption sits in a wrapper of its own because alignHeadline lifts it through the
    // wrapper's bottom margin; a margin on the row itself would move the figure as well.
    recoverableSlot_ = new QWidget;
    auto* slot = new QVBoxLayout(recoverableSlot_);
    slot->setContentsMargins(0, 0, 0, 0);
    slot->addWidget(recoverable_);
    headlineRow->addWidget(recoverableSlot_, 1, Qt::AlignBottom);
    layout->addWidget(headline_);

    segments_ = new TavrinSegmentBar({}, true);
    layout->addWidget(segments_);
    layout->addStretch(1);

    auto* note = new QHBoxLayout;
    note->setContentsMargins(0, 0, 0, 0);
    note->setSpacing(kTrashSpacing);
    trashIcon_ = new SymbolImage(QStringLiteral("trash"));
    trashIcon_->setPointSize(kTrashSymbolSize);
    note->addWidget(trashIcon_, 0, Qt::AlignVCenter);
    trashNote_ = new PlainTextBlock(text(loc("hub.cleaner.toTrash")), TavrinTextStyle::callout, {});
    trashNote_->setObjectName(QStringLiteral("cleanerHubTileTrashNote"));
    note->addWidget(trashNote_, 1, Qt::AlignVCenter);
    layout->addLayout(note);
    return page;
}

// Shown after a scan that found 0 bytes. Its button starts the same scan as the one on the never
// scanned page; only the text and the weight of the button differ.
QWidget* CleanerHubTile::makeNothing() {
    auto* page = new QWidget;
    auto* layout = column(page);
    nothing_ = new PlainTextBlock(text(loc("hub.cleaner.nothing")), TavrinTextStyle::callout, {});
    layout->addWidget(nothing_);
    layout->addStretch(1);
    scanAgain_ =
        new TavrinSecondaryButton(text(loc("hub.cleaner.scanAgain")), QStringLiteral("arrow.clockwise"),
                                  false, false, std::nullopt, [this] { scan(); });
    scanAgain_->setObjectName(QStringLiteral("cleanerHubTileScanAgain"));
    addLeading(layout, scanAgain_);
    return page;
}

QWidget* CleanerHubTile::makeNever() {
    auto* page = new QWidget;
    auto* layout = column(page);
    never_ = new PlainTextBlock(text(loc("hub.cleaner.neverScanned")), TavrinTextStyle::callout, {});
    layout->addWidget(never_);
    layout->addStretch(1);
    scan_ = new TavrinPrimaryButton(text(loc("hub.cleaner.scan")), QStringLiteral("magnifyingglass"), false,
                                    false, std::nullopt, [this] { scan(); });
    scan_->setObjectName(QStringLiteral("cleanerHubTileScan"));
    addLeading(layout, scan_);
    return page;
}

void CleanerHubTile::refreshState() {
    const bool isScanning = cleaner_.isScanning().get();
    card_->setStatus(text(status(cleaner_, store_)));
    card_->setLive(Rules::isLive(isScanning, cleaner_.isCleaning().get()));
    // Set even while another page shows, so the bar is already right when the scanning page comes
    // to the front.
    progress_->setValue(cleaner_.scanProgress().get());
    content_ = Rules::content(isScanning, store_.currentSummary());
    QWidget* page = nullptr;
    // Covers every value of Content without a default, so a compiler can warn when a value is
    // added; page would otherwise stay null and the stack be given no page.
    switch (content_) {
    case Content::scanning:
        page = scanningPage_;
        break;
    case Content::result:
        page = resultPage_;
        break;
    case Content::nothingFound:
        page = nothingPage_;
        break;
    case Content::neverScanned:
        page = neverPage_;
        break;
    }
    // Progress steps arrive often during a scan, and this test keeps them from asking for a page
    // switch each time.
    if (pages_->currentWidget() != page) {
        pages_->setCurrentWidget(page);
    }
}

void CleanerHubTile::refreshSummary() {
    const auto& summary = store_.currentSummary();
    // The same two cases in which content does not choose the result page. The old figures stay in
    // their widgets, but on a page that does not show.
    if (!summary || summary->totalBytes() < 1) {
        return;
    }
    const auto locale = LocalizationManager::appLocale();
    total_->setText(text(TavrinByteFormat::string(summary->totalBytes(), locale)));
    // Joins figure and caption into one name, so that assistive tools can read the headline as a
    // single phrase. It must follow setText, since it reads the total back.
    headline_->setAccessibleName(total_->text() + QLatin1Char(' ') + recoverable_->text());
    auto segments = Rules::segments(*summary, locale);
    // The legend is rebuilt only for figures that changed.
    if (segments != segments_->segments()) {
        segments_->setSegments(std::move(segments));
    }
    alignHeadline();
}

void CleanerHubTile::alignHeadline() {
    // Both texts sit on one baseline: the caption is lifted by what the large
    // figure reaches below its baseline beyond the caption's own descent.
    const double large = QFontMetricsF(tavrinFont(total_, total_->textStyle())).descent();
    const double small = QFontMetricsF(tavrinFont(recoverable_, recoverable_->textStyle())).descent();
    // With descents of 6.4 and 3.1 the difference of 3.3 rounds to a lift of 3 pixels. If the
    // caption's descent is the larger, the result is 0, as a negative margin would not push it
    // down.
    const int lift = std::max(0, static_cast<int>(std::lround(large - small)));
    recoverableSlot_->layout()->setContentsMargins(0, 0, 0, lift);
}

// Runs at construction and at each theme change, and colours only the texts and the icon made
// here. The icon takes a QColor, hence the conversion that the text blocks do not need.
void CleanerHubTile::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    total_->setColor(theme.textPrimary());
    recoverable_->setColor(theme.textSecondary());
    // The theme's tertiary text is already the secondary one under increased contrast.
    trashIcon_->setColor(toQColor(theme.textTertiary()));
    trashNote_->setColor(theme.textTertiary());
    nothing_->setColor(theme.textSecondary());
    never_->setColor(theme.textSecondary());
}

void CleanerHubTile::scan() {
    // The result shows through the service's flags and the store; a scan
    // refused because one runs or a clean runs changes nothing here.
    cleaner_.scanForCleanableItems();
}
