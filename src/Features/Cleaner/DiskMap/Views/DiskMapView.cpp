/*
 * Shows the disk map page in one of three states, empty, scanning or map, with a notice above them
 * while full disk access is missing. Buttons and views call the model, and its published values
 * come back through modelChanged, which copies the current folder and hands on to applyContent and
 * the apply methods below it. The picked item, the list or blocks choice and the free space
 * reading are kept here, not in the model. Access, exclusions and disk space have no subscription
 * here, so refresh reads them again when the page is shown, the application becomes active or a
 * scan ends.
 */
#include "Features/Cleaner/DiskMap/Views/DiskMapView.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Cleaner/DiskMap/DiskMapModel.h"
#include "Features/Cleaner/DiskMap/Layout/DiskMapPageRules.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapBlocksView.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapDetailPanel.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapListView.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapReviewableSwatch.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapShareBar.h"
#include "Features/Cleaner/Services/CleanerPageEnvironment.h"
#include "Features/Cleaner/Services/FullDiskAccess.h"
#include "Platform/Background.h"
#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinAccentWash.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleIcon.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinRing.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/ViewExposure.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Shared/Utilities/TavrinByteFormat.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

std::string bytesText(std::int64_t bytes) {
    return TavrinByteFormat::string(bytes, LocalizationManager::appLocale());
}

// Often enough that the count reads as moving, rarely enough to cost nothing.
constexpr double kWalkReadInterval = 0.1;
constexpr double kScanningDimming = 0.5;

} // namespace

// The order matters: the access flag is read before buildNotice uses it, and every widget is built
// before the subscriptions, whose handlers touch those widgets without null checks.
DiskMapView::DiskMapView(DiskMapModel& model, CleanerPageEnvironment& environment,
                         std::function<void()> reviewInCleaner, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment),
      reviewInCleaner_(std::move(reviewInCleaner)) {
    setAttribute(Qt::WA_TranslucentBackground);
    TavrinAccentWash::install(this, 360);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 18, 24, 16);
    page->setSpacing(10);

    hasFullDiskAccess_ = FullDiskAccess::isGranted(environment_.permissions());
    buildNotice();
    buildEmpty();
    buildScanning();
    buildMap();
    page->addWidget(notice_);
    page->addWidget(empty_, 1);
    page->addWidget(scanning_, 1);
    page->addWidget(mapPage_, 1);

    // Takes its argument as auto so that one handler serves both the snapshot and the trail, which
    // publish different types.
    const auto changed = [this](const auto&) { modelChanged(); };
    subscriptions_.push_back(model_.snapshot().subscribeChanges(changed));
    subscriptions_.push_back(model_.trail().subscribeChanges(changed));
    // A step of the scan moves its rings and bars, nothing else.
    subscriptions_.push_back(model_.progress().subscribeChanges([this](double) { applyProgress(); }));
    subscriptions_.push_back(model_.isScanning().subscribeChanges([this](bool scanning) {
        modelChanged();
        if (!scanning) {
            // A scan that ended may have changed what can be read and what is free.
            refresh();
        }
    }));
    // A hidden page skips this; showEvent does the same refresh once it comes back.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && isVisible()) {
            refresh();
        }
    });
    // Watches the scanning page rather than the whole view, because the entry counter that
    // followWalk drives sits there. It has to come after buildScanning, which creates that page.
    exposure_ = std::make_unique<ViewExposure>(scanning_, [this](bool) { followWalk(); });
    environmentChanges_ =
        ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); });
    // The first fill is done by hand, since the handlers above answer changes. The theme comes
    // second so that it also reaches the crumbs this call builds.
    modelChanged();
    applyTheme();
}

DiskMapView::~DiskMapView() = default;

void DiskMapView::buildNotice() {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    auto* shield = new SymbolImage(QStringLiteral("lock.shield"), row);
    // No member keeps the symbol or the text beside it; applyTheme finds both by object name, so a
    // renamed one would no longer get its colour.
    shield->setObjectName(QStringLiteral("noticeSymbol"));
    auto* text = new PlainTextBlock(qs(loc("diskMap.access.notice")), TavrinTextStyle::callout, {}, row);
    text->setObjectName(QStringLiteral("noticeText"));
    auto* open = new TavrinSecondaryButton(
        qs(loc("diskMap.access.open")), std::nullopt, false, false, std::nullopt,
        [this] {
            FullDiskAccess::openSettings(environment_.permissions(), environment_.defaults(),
                                         environment_.clock());
        },
        row);
    line->addWidget(shield, 0, Qt::AlignVCenter);
    line->addWidget(text, 1, Qt::AlignVCenter);
    line->addSpacing(8);
    line->addWidget(open, 0, Qt::AlignVCenter);
    notice_ = new TavrinCard(row, 12, 14, false, false);
    notice_->setVisible(!hasFullDiskAccess_);
}

void DiskMapView::buildEmpty() {
    empty_ = new QWidget;
    auto* column = new QVBoxLayout(empty_);
    column->setSpacing(12);
    // This stretch and the one at the end share the spare height, which keeps the column centred.
    column->addStretch(1);
    auto* icon = new TavrinModuleIcon(QStringLiteral("square.grid.3x3.square"), false, 48, empty_);
    auto* title = new PlainTextBlock(qs(loc("diskMap.empty.title")), TavrinTextStyle::title2, {}, empty_);
    title->setObjectName(QStringLiteral("emptyTitle"));
    title->setAlignment(Qt::AlignHCenter);
    auto* message = new PlainTextBlock(qs(loc("diskMap.empty.message")), TavrinTextStyle::body, {}, empty_);
    message->setObjectName(QStringLiteral("emptyMessage"));
    message->setAlignment(Qt::AlignHCenter);
    message->setMaximumWidth(440);
    scan_ = new TavrinPrimaryButton(
        qs(loc("diskMap.scan")), QStringLiteral("magnifyingglass"), false, false, std::nullopt,
        [this] { model_.scan(); }, empty_);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(message, 0, Qt::AlignHCenter);
    column->addWidget(scan_, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void DiskMapView::buildScanning() {
    scanning_ = new QWidget;
    auto* column = new QVBoxLayout(scanning_);
    column->setSpacing(10);
    column->addStretch(1);
    ring_ = new TavrinRing(0, TavrinRing::Phase::work, 5, scanning_);
    ring_->setFixedSize(64, 64);
    scanningText_ = new PlainTextBlock(qs(loc("diskMap.scanning")), TavrinTextStyle::body, {}, scanning_);
    // Starts blank; followWalk writes the count while a first scan is on screen and clears it when
    // the scan is over.
    walked_ = new PlainTextBlock({}, TavrinTextStyle::metric, {}, scanning_);
    auto* cancel = new TavrinSecondaryButton(
        qs(loc("diskMap.cancel")), std::nullopt, false, false, std::nullopt, [this] { model_.cancel(); },
        scanning_);
    column->addWidget(ring_, 0, Qt::AlignHCenter);
    column->addWidget(scanningText_, 0, Qt::AlignHCenter);
    column->addWidget(walked_, 0, Qt::AlignHCenter);
    column->addWidget(cancel, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

// Builds the summary on the left and two sets of the same controls on the right. Both sets exist
// for the life of the view and are kept in step, and chooseControls shows the one that fits. A
// control added to one set therefore needs its twin in the other, and its state set in
// applyControls.
QWidget* DiskMapView::buildTopBar() {
    auto* bar = new QWidget;
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);

    auto* summary = new QVBoxLayout;
    summary->setSpacing(6);
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    homeSize_ = new PlainTextBlock({}, TavrinTextStyle::display(22), {}, bar);
    homeSize_->setLineLimit(1);
    caption_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, bar);
    first->addWidget(homeSize_, 0, Qt::AlignBaseline);
    first->addWidget(caption_, 1, Qt::AlignBottom);
    summary->addLayout(first);

    // The bar and the legend get a row of their own so that the whole line can go away when
    // neither has anything to show.
    shareRow_ = new QWidget(bar);
    auto* second = new QHBoxLayout(shareRow_);
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(10);
    shareBar_ = new DiskMapShareBar(0, {}, shareRow_);
    // The bar reports no size of its own, so these limits are what give it one: 6 points high and
    // between 90 and 220 wide.
    shareBar_->setMinimumWidth(90);
    shareBar_->setMaximumWidth(220);
    shareBar_->setFixedHeight(6);
    legend_ = new QWidget(shareRow_);
    auto* legendLine = new QHBoxLayout(legend_);
    legendLine->setContentsMargins(0, 0, 0, 0);
    legendLine->setSpacing(6);
    legendLine->addWidget(new DiskMapReviewableSwatch(legend_), 0, Qt::AlignVCenter);
    legendText_ =
        new PlainTextBlock(qs(loc("diskMap.summary.reviewable")), TavrinTextStyle::callout, {}, legend_);
    legendText_->setLineLimit(1);
    legendLine->addWidget(legendText_, 0, Qt::AlignVCenter);
    // The swatch is hidden from assistive tools, so the legend as a whole takes the words as its
    // name.
    legend_->setAccessibleName(legendText_->text());
    second->addWidget(shareBar_, 1, Qt::AlignVCenter);
    second->addWidget(legend_, 0, Qt::AlignVCenter);
    second->addStretch(0);
    summary->addWidget(shareRow_);
    line->addLayout(summary, 1);
    line->addSpacing(8);

    const auto makePicker = [this](bool showsTitles, QWidget* parent) {
        auto* picker = new TavrinSegmentedControl<bool>(
            false,
            {TavrinSegment<bool>(false, loc("diskMap.view.blocks"), std::string("square.grid.2x2")),
             TavrinSegment<bool>(true, loc("diskMap.view.list"), std::string("list.bullet"))},
            false, false, showsTitles, parent);
        picker->setAccessibleName(qs(loc("diskMap.view.label")));
        // Either picker sets both, so the choice survives a switch between the full and the
        // compact set. The two members are read when a choice is made, not when the handler is
        // created, which is why the first picker may be built before the second exists.
        picker->setOnSelectionChange([this](const bool& list) {
            showsList_ = list;
            picker_->setSelection(list);
            compactPicker_->setSelection(list);
            applyFolder();
        });
        return picker;
    };
    const auto makeProgress = [](int width, QWidget* parent) {
        auto* progress = new TavrinProgressBar(0, 4, false, std::nullopt, parent);
        progress->setFixedWidth(width);
        progress->setAccessibleName(qs(loc("diskMap.scanning")));
        return progress;
    };
    const auto makeCancel = [this](QWidget* parent) {
        return new TavrinSecondaryButton(
            qs(loc("diskMap.cancel")), std::nullopt, false, false, std::nullopt, [this] { model_.cancel(); },
            parent);
    };
    const auto makeLine = [](QWidget* holder) {
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        return row;
    };

    fullControls_ = new QWidget(bar);
    auto* full = makeLine(fullControls_);
    picker_ = makePicker(true, fullControls_);
    progress_ = makeProgress(120, fullControls_);
    cancel_ = makeCancel(fullControls_);
    rescan_ = new TavrinSecondaryButton(
        qs(loc("diskMap.rescan")), QStringLiteral("arrow.clockwise"), false, false, std::nullopt,
        [this] { model_.scan(); }, fullControls_);
    // The list type is spelled out because the four pointers have different classes, and a plain
    // braced list could not settle on one.
    for (QWidget* control : std::initializer_list<QWidget*>{picker_, progress_, cancel_, rescan_}) {
        full->addWidget(control, 0, Qt::AlignVCenter);
    }

    // The same controls in less room: symbols only and a shorter bar.
    compactControls_ = new QWidget(bar);
    auto* compact = makeLine(compactControls_);
    compactPicker_ = makePicker(false, compactControls_);
    compactProgress_ = makeProgress(70, compactControls_);
    compactCancel_ = makeCancel(compactControls_);
    rescanIcon_ = new TavrinIconButton(
        QStringLiteral("arrow.clockwise"), qs(loc("diskMap.rescan")), false, false, std::nullopt,
        std::nullopt, [this] { model_.scan(); }, compactControls_);
    rescanIcon_->setToolTip(plainToolTip(qs(loc("diskMap.rescan"))));
    for (QWidget* control :
         std::initializer_list<QWidget*>{compactPicker_, compactProgress_, compactCancel_, rescanIcon_}) {
        compact->addWidget(control, 0, Qt::AlignVCenter);
    }
    // Hidden until chooseControls has a real width to judge by; the full set is the default.
    compactControls_->hide();
    line->addWidget(fullControls_, 0, Qt::AlignVCenter);
    line->addWidget(compactControls_, 0, Qt::AlignVCenter);
    topBar_ = bar;
    return bar;
}

QWidget* DiskMapView::buildFooter() {
    auto* footer = new QWidget;
    auto* line = new QHBoxLayout(footer);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    // The three footer lines start out empty. The hint gets its fixed words here, while the other
    // two are filled by applyFooter and hidden when they have nothing to say.
    const auto text = [footer] {
        auto* block = new PlainTextBlock({}, TavrinTextStyle::callout, {}, footer);
        block->setLineLimit(1);
        return block;
    };
    scannedAt_ = text();
    unreadable_ = text();
    hint_ = text();
    hint_->setText(qs(loc("diskMap.hint")));
    forget_ = new TavrinTextButton(
        qs(loc("diskMap.forget")), false, [this] { model_.forget(); }, footer);
    line->addWidget(scannedAt_, 0, Qt::AlignVCenter);
    line->addWidget(unreadable_, 0, Qt::AlignVCenter);
    line->addWidget(hint_, 0, Qt::AlignVCenter);
    line->addStretch(1);
    line->addSpacing(8);
    line->addWidget(forget_, 0, Qt::AlignVCenter);
    return footer;
}

void DiskMapView::buildMap() {
    mapPage_ = new QWidget;
    auto* column = new QVBoxLayout(mapPage_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(buildTopBar());

    mapArea_ = new QWidget(mapPage_);
    auto* area = new QHBoxLayout(mapArea_);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(12);

    auto* inside = new QWidget;
    auto* cardColumn = new QVBoxLayout(inside);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(6);
    trail_ = new QWidget(inside);
    trail_->setAccessibleName(qs(loc("diskMap.breadcrumbs")));
    trailRow_ = new QHBoxLayout(trail_);
    trailRow_->setContentsMargins(6, 4, 6, 0);
    trailRow_->setSpacing(4);
    // This stretch stays the last item of the row for good. applyTrail inserts in front of it and
    // clears down to it, so nothing may be added behind it.
    trailRow_->addStretch(1);
    cardColumn->addWidget(trail_);

    content_ = new QStackedWidget(inside);
    folderEmpty_ = new TavrinEmptyState(QStringLiteral("folder"), qs(loc("diskMap.folderEmpty")));
    const auto reviewable = [this](const DiskMapNode& node) { return isReviewable(node); };
    const auto select = [this](const DiskMapNode& node, const DiskMapNode& folder) {
        // Needs the explicit this: inside the lambda the bare name means the local variable being
        // declared, not the method. The same holds for open below.
        this->select(node, folder);
    };
    const auto open = [this](const DiskMapNode& node) { this->open(node); };
    list_ = new DiskMapListView(nullptr, 0, {}, {.isReviewable = reviewable, .select = select, .open = open});
    // The blocks can also ask for the reviewable bytes inside a node and step back. The trail's
    // last entry is the folder on show, so its parent is at size - 2: with three entries that is
    // index 1. At home the sum gives -1, which is passed to the model as it is.
    blocks_ = new DiskMapBlocksView(
        nullptr, 0, {},
        {.isReviewable = reviewable,
         .reviewableInside = [this](const DiskMapNode& node) { return model_.reviewableBytes(node); },
         .select = select,
         .open = open,
         .back = [this] { goBack(static_cast<int>(model_.trail()->size()) - 2); }});
    content_->addWidget(folderEmpty_);
    content_->addWidget(list_);
    content_->addWidget(blocks_);
    cardColumn->addWidget(content_, 1);
    area->addWidget(new TavrinPageCard(8, inside, mapArea_), 1);

    // The panel shares the open handler with the list and the blocks, so a folder opened from any
    // of the three takes the same path into the model.
    panel_ = new DiskMapDetailPanel(
        model_, [this] { reviewInCleaner_(); }, open, mapArea_);
    // No stretch: placePanel fixes the panel's width and the card beside it takes the rest.
    area->addWidget(panel_);
    column->addWidget(mapArea_, 1);
    column->addWidget(buildFooter());
}

// Brings the view in line with the model after any change of snapshot, trail or scan state. It may
// run several times for one user action, so each step compares with what is stored before doing
// costly work.
void DiskMapView::modelChanged() {
    const DiskMapNode* current = model_.current();
    const std::string path = current != nullptr ? current->path : std::string();
    if (path != folderPath_) {
        // Another folder on show: what was picked belongs to the last one.
        selected_.reset();
        // The path, not the node, decides whether the folder is a new one. A rescan that brings
        // new sizes for the same path keeps the user's pick.
        folderPath_ = path;
    }
    const auto& snapshot = model_.snapshot().get();
    // The home size is the snapshot's root; without a snapshot the current node's own size stands
    // in, and with neither it is 0.
    const std::int64_t home = snapshot ? snapshot->root.bytes : current != nullptr ? current->bytes : 0;
    if (current != nullptr && (!folder_ || *folder_ != *current || home != home_)) {
        // The view keeps its own copy because the model's node can change or go with the next
        // scan. Both views share this one through a pointer to const, so neither can alter what
        // the other shows. A new home size alone also gets here, since the views are given it
        // along with the folder.
        folder_ = std::make_shared<const DiskMapNode>(*current);
        home_ = home;
        blocks_->setFolder(folder_, home);
        list_->setFolder(folder_, home);
    } else if (current == nullptr) {
        // Drops the old copy, so that applyFolder and applyShown return early and the next folder
        // counts as new even if it is equal.
        folder_.reset();
    }
    applyContent();
}

void DiskMapView::applyContent() {
    const auto content = DiskMapPageRules::content(model_.current() != nullptr, model_.isScanning().get());
    empty_->setVisible(content == DiskMapPageRules::Content::empty);
    scanning_->setVisible(content == DiskMapPageRules::Content::scanning);
    mapPage_->setVisible(content == DiskMapPageRules::Content::map);
    // Runs in every state, because the ring belongs to the scanning page and the bars to the map
    // page.
    applyProgress();
    // The map's parts are filled only while it is the page on show. They are brought up to date
    // when the state turns to map, because every change of state passes through here.
    if (content == DiskMapPageRules::Content::map) {
        applySummary();
        applyControls();
        applyTrail();
        applyFolder();
        applyFooter();
    }
    // Comes last: whether the counter runs depends on the scanning page being seen, which the
    // lines above may have just changed.
    followWalk();
}

void DiskMapView::applySummary() {
    const auto& snapshot = model_.snapshot().get();
    const std::int64_t home = snapshot ? snapshot->root.bytes : 0;
    const std::int64_t reviewable = snapshot ? model_.reviewableBytes(snapshot->root) : 0;
    homeSize_->setText(qs(bytesText(home)));
    caption_->setText(qs(
        DiskMapPageRules::summaryCaption(disk_ ? std::optional<std::int64_t>(disk_->total) : std::nullopt)));
    // There is no reading until the first readDisk comes back, and one may fail to give a value.
    // The bar is then hidden and the caption is made without a total, rather than showing made-up
    // figures.
    if (disk_) {
        shareBar_->setValues(home, *disk_);
    }
    shareBar_->setVisible(disk_.has_value());
    // A single reviewable byte is enough for the legend. The row stays as long as either the bar
    // or the legend does.
    legend_->setVisible(reviewable >= 1);
    shareRow_->setVisible(disk_.has_value() || reviewable >= 1);
}

void DiskMapView::applyProgress() {
    const double progress = model_.progress().get();
    ring_->setProgress(progress);
    progress_->setValue(progress);
    compactProgress_->setValue(progress);
}

void DiskMapView::applyControls() {
    const bool scanning = model_.isScanning().get();
    for (auto* progress : {progress_, compactProgress_}) {
        progress->setVisible(scanning);
    }
    cancel_->setVisible(scanning);
    compactCancel_->setVisible(scanning);
    rescan_->setVisible(!scanning);
    rescanIcon_->setVisible(!scanning);
    // Has to follow the changes above: a hidden widget takes no room in a Qt layout, so the width
    // that the full set asks for differs between scanning and idle.
    chooseControls();
}

void DiskMapView::applyTrail() {
    const auto& trail = model_.trail().get();
    std::vector<std::string> paths;
    for (const auto& node : trail) {
        paths.push_back(node.path);
    }
    // Model changes that leave the path alone, such as the start of a rescan, keep the existing
    // buttons. Comparing paths is enough because the crumbs show no sizes.
    if (paths == trailPaths_ && !crumbs_.empty()) {
        return;
    }
    trailPaths_ = std::move(paths);
    for (auto* crumb : crumbs_) {
        // Deletion is put off because the rebuild may have been set going by a click on one of
        // these very buttons. Hiding them first keeps the old crumbs from showing beside the new
        // ones until the event loop removes them.
        crumb->hide();
        crumb->deleteLater();
    }
    crumbs_.clear();
    // A few crumbs at most, rebuilt with the trail.
    while (trailRow_->count() > 1) {
        // Taking an item out of a layout hands it to the caller, so it is deleted here. That frees
        // the layout item only; the widget inside was dealt with above.
        delete trailRow_->takeAt(0);
    }
    const TavrinTheme theme = ViewEnvironment::theme(this);
    for (std::size_t i = 0; i < trail.size(); ++i) {
        if (i > 0) {
            auto* chevron = new SymbolImage(QStringLiteral("chevron.right"), trail_);
            chevron->setPointSize(9);
            chevron->setColor(toQColor(theme.textTertiary()));
            // Position count - 1 is just before the stretch, so items land in reading order. A
            // trail of three gives crumb, chevron, crumb, chevron, crumb, then the stretch.
            trailRow_->insertWidget(trailRow_->count() - 1, chevron, 0, Qt::AlignVCenter);
            chevron->show();
            crumbs_.push_back(chevron);
        }
        const bool last = i + 1 == trail.size();
        // The first crumb carries the fixed word for home instead of the folder's own name.
        const std::string title = i == 0 ? loc("diskMap.home") : trail[i].displayName();
        auto* crumb = new TavrinTextButton(
            qs(title), false, [this, index = static_cast<int>(i)] { goBack(index); }, trail_);
        crumb->setObjectName(last ? QStringLiteral("lastCrumb") : QStringLiteral("crumb"));
        // The last crumb is the folder already on show, so there is nowhere to go back to.
        crumb->setEnabled(!last);
        trailRow_->insertWidget(trailRow_->count() - 1, crumb, 0, Qt::AlignVCenter);
        crumb->show();
        crumbs_.push_back(crumb);
    }
}

// Picks the page inside the card and dims the blocks during a rescan. The picker handler calls it
// directly, so it must cope with having no folder.
void DiskMapView::applyFolder() {
    if (!folder_) {
        return;
    }
    const bool scanning = model_.isScanning().get();
    // The empty message waits for the scan to end; while one runs, a folder without children still
    // shows the list or the blocks.
    if (folder_->children.empty() && !scanning) {
        content_->setCurrentWidget(folderEmpty_);
    } else if (showsList_) {
        content_->setCurrentWidget(list_);
    } else {
        content_->setCurrentWidget(blocks_);
    }
    // The dimming exists only while a rescan runs: an effect sends all of
    // the blocks' painting through an offscreen pixmap.
    if (scanning && blocks_->graphicsEffect() == nullptr) {
        auto* dimming = new QGraphicsOpacityEffect(blocks_);
        dimming->setOpacity(kScanningDimming);
        blocks_->setGraphicsEffect(dimming);
    } else if (!scanning && blocks_->graphicsEffect() != nullptr) {
        // The widget owns its effect and Qt deletes it here, so no pointer to it may be kept.
        blocks_->setGraphicsEffect(nullptr);
    }
    applyShown();
}

// Points the blocks, the list and the panel at the same node, so it has to run after every change
// of pick or folder.
void DiskMapView::applyShown() {
    if (!folder_) {
        return;
    }
    const DiskMapNode& node = shown();
    blocks_->setShownPath(node.path);
    list_->setShownPath(node.path);
    panel_->setNode(node);
}

void DiskMapView::applyFooter() {
    const auto& snapshot = model_.snapshot().get();
    const auto scanned = DiskMapPageRules::scannedAt(
        snapshot ? std::optional<double>(snapshot->date) : std::nullopt, environment_.clock().now());
    scannedAt_->setText(scanned ? qs(*scanned) : QString());
    scannedAt_->setVisible(scanned.has_value());
    // Counts for the folder on show, not for the whole home folder, so the line changes as the
    // user moves through the tree.
    const auto unreadable = DiskMapPageRules::unreadable(folder_ ? folder_->unreadable : 0);
    unreadable_->setText(unreadable ? qs(*unreadable) : QString());
    unreadable_->setVisible(unreadable.has_value());
}

void DiskMapView::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    // Notice and empty page texts are looked up by name; the rest are coloured through their
    // members.
    for (auto* text : findChildren<PlainTextBlock*>(QStringLiteral("noticeText"))) {
        text->setColor(theme.textSecondary());
    }
    for (auto* symbol : findChildren<SymbolImage*>(QStringLiteral("noticeSymbol"))) {
        symbol->setColor(toQColor(theme.textSecondary()));
    }
    if (auto* title = findChild<PlainTextBlock*>(QStringLiteral("emptyTitle"))) {
        title->setColor(theme.textPrimary());
    }
    if (auto* message = findChild<PlainTextBlock*>(QStringLiteral("emptyMessage"))) {
        message->setColor(theme.textSecondary());
    }
    scanningText_->setColor(theme.textSecondary());
    walked_->setColor(theme.textTertiary());
    homeSize_->setColor(theme.textPrimary());
    caption_->setColor(theme.textSecondary());
    legendText_->setColor(theme.textSecondary());
    for (auto* text : {scannedAt_, unreadable_, hint_}) {
        text->setColor(theme.textTertiary());
    }
    for (auto* crumb : crumbs_) {
        // The crumbs are a mix of buttons and chevrons. Only the chevrons are coloured here; those
        // built later take their colour in applyTrail.
        if (auto* chevron = qobject_cast<SymbolImage*>(crumb)) {
            chevron->setColor(toQColor(theme.textTertiary()));
        }
    }
}

// Starts or stops the counter to match the present state, and may be called at any time. It runs
// only for a scan with no map to show yet; a rescan over an existing map reports through the
// progress bars instead.
void DiskMapView::followWalk() {
    // The counter is read only while someone sees it move.
    const bool wanted =
        model_.isScanning().get() && model_.current() == nullptr && exposure_ && exposure_->isSeen();
    if (wanted && !walkTimer_.isScheduled()) {
        // Written once straight away, so the page does not stand blank or stale for the first
        // tenth of a second.
        walked_->setText(qs(DiskMapPageRules::entriesWalked(model_.entriesWalked())));
        walkTimer_ = platform::Timer::every(ViewTiming::runLoop(), kWalkReadInterval, [this] {
            walked_->setText(qs(DiskMapPageRules::entriesWalked(model_.entriesWalked())));
        });
    } else if (!wanted && walkTimer_.isScheduled()) {
        walkTimer_.cancel();
    }
    // Cleared only when the scan is over. If the page is merely out of sight, the last count stays
    // until the timer starts again.
    if (!model_.isScanning().get()) {
        walked_->setText({});
    }
}

// Needs a folder: folder_ is dereferenced unchecked, so callers test it first, as applyShown does.
const DiskMapNode& DiskMapView::shown() const {
    return DiskMapPageRules::shown(*folder_, selected_);
}

bool DiskMapView::isReviewable(const DiskMapNode& node) const {
    return model_.safeCategory(node).has_value();
}

// The first pick of a folder selects it and a second opens it. With Documents already shown in the
// panel, picking Documents again enters it. A file has nothing to enter, so picking it again just
// selects it once more.
void DiskMapView::select(const DiskMapNode& node, const DiskMapNode& folder) {
    if (node.isFolder && node.path == DiskMapPageRules::shown(folder, selected_).path) {
        open(node);
        return;
    }
    selected_ = node;
    applyShown();
}

void DiskMapView::open(const DiskMapNode& node) {
    if (node.isFolder) {
        // The model refuses while a scan runs; a copy, since the trail it
        // may come from changes under it.
        const DiskMapNode folder = node;
        model_.enter(folder);
        return;
    }
    // A file cannot be entered, so opening one comes down to showing it in the panel.
    selected_ = node;
    applyShown();
}

// The index counts crumbs from home, which is 0.
void DiskMapView::goBack(int index) {
    model_.goBack(index);
}

void DiskMapView::refresh() {
    const bool granted = FullDiskAccess::isGranted(environment_.permissions());
    // The notice is touched only when the answer differs from the last one, as this runs at every
    // activation.
    if (granted != hasFullDiskAccess_) {
        hasFullDiskAccess_ = granted;
        notice_->setVisible(!granted);
    }
    // The options tab may have excluded a folder since the map was last seen.
    if (model_.refreshExclusions() && model_.current() != nullptr) {
        // Exclusions change what counts as reviewable, not the tree, so the marks, the panel and
        // the summary are redone while folder and pick stay. refreshExclusions stands first in the
        // test above so that the model is brought up to date even when there is no map.
        blocks_->refreshReviewable();
        list_->refreshReviewable();
        panel_->reload();
        applySummary();
    }
    readDisk();
}

void DiskMapView::readDisk() {
    // statvfs and the mount table can stall on a network volume.
    std::weak_ptr<Alive> alive = alive_;
    environment_.background().run(
        [this, alive, home = model_.root(), &mounts = environment_.mounts(), &loop = environment_.runLoop()] {
            // This part runs off the main thread and uses only its captures, never the view's
            // members. The root was taken beforehand, but mounts and loop are references into the
            // environment, which must therefore outlast the job even when the view does not.
            auto disk = CleanerDiskSpace::read(home, mounts);
            loop.post([this, alive, disk = std::move(disk)] {
                // The view may have been destroyed while the disk was read, so the token is tested
                // before any member is used. Testing it here on the loop, rather than in the
                // background job, leaves no gap in which the view could go between test and use.
                // An unchanged reading stops here too.
                if (alive.lock() && disk != disk_) {
                    disk_ = disk;
                    if (model_.current() != nullptr) {
                        applySummary();
                    }
                }
            });
        });
}

void DiskMapView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Catches up on whatever changed while the page was hidden, when activations were ignored.
    refresh();
}

void DiskMapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Done even while the map is hidden, so the panel already has its width when the map appears.
    // The choice of controls can wait, since applyControls makes it again on the way to the map.
    placePanel();
    if (mapPage_->isVisible()) {
        chooseControls();
    }
}

void DiskMapView::chooseControls() {
    // The summary is sized first; the full controls stand only when what is
    // left takes them whole.
    const int summary = std::max(homeSize_->sizeHint().width() + 8 + caption_->sizeHint().width(),
                                 shareRow_->isHidden() ? 0 : shareRow_->sizeHint().width());
    // 10 is the line's spacing and 8 the extra gap after the summary. With a bar of 800 and a
    // summary of 330 there is room for 452: a full set that asks for 440 stays, one that asks for
    // 460 gives way to the compact set.
    const int room = topBar_->width() - summary - 10 - 8;
    // A bar without a width yet keeps the full set instead of being judged too narrow.
    const bool compact = topBar_->width() > 0 && room < fullControls_->sizeHint().width();
    fullControls_->setVisible(!compact);
    compactControls_->setVisible(compact);
}

void DiskMapView::placePanel() {
    // The area's width is the page's less its side margins.
    const QMargins margins = layout()->contentsMargins();
    // Worked out from the view's own width, because the map area may not have been laid out yet
    // during a resize. At 900 wide the margins of 24 on each side leave 852 for the rule to
    // divide.
    panel_->setFixedWidth(DiskMapPageRules::panelWidth(width() - margins.left() - margins.right()));
}
