#include "Features/Cleaner/Views/CleanerWindowView.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Cleaner/Services/CleanerPageEnvironment.h"
#include "Features/Cleaner/Services/DiskCleanerService.h"
#include "Features/Cleaner/Services/FullDiskAccess.h"
#include "Features/Cleaner/Views/CleanerDetailedResults.h"
#include "Features/Cleaner/Views/CleanerDiskBar.h"
#include "Features/Cleaner/Views/CleanerFullDiskAccessNotice.h"
#include "Features/Cleaner/Views/CleanerHeroCard.h"
#include "Features/Cleaner/Views/CleanerMainCard.h"
#include "Features/Cleaner/Views/CleanerSimplePage.h"
#include "Platform/Background.h"
#include "Platform/RunLoop.h"
#include "Shared/Models/TavrinSettings.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinAccentWash.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ConfirmationBox.h"
#include "Shared/UIComponents/Views/PlainText.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <set>
#include <unordered_set>

namespace {

namespace Rules = CleanerWindowRules;
using Content = Rules::Content;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

CleanerWindowView::CleanerWindowView(DiskCleanerService& cleaner, SettingsManagerProtocol& settingsManager,
                                     CleanerPageEnvironment& environment, QWidget* parent)
    : QWidget(parent), cleaner_(cleaner), settingsManager_(settingsManager), environment_(environment),
      hasScanned_(!cleaner.foundItems().get().empty()),
      developerMode_(settingsManager.settings().cleanerDeveloperMode),
      minimumLargeFileMB_(settingsManager.settings().minLargeFileSizeMB) {
    setAttribute(Qt::WA_TranslucentBackground);
    TavrinAccentWash::install(this, 360);

    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);

    // The view picker: the developer switch or the disk bar with a rescan
    // button, then the choice between the simple and the detailed view.
    picker_ = new QWidget(this);
    auto* pickerRow = new QHBoxLayout(picker_);
    pickerRow->setSpacing(10);
    developerPart_ = new QWidget(picker_);
    auto* developerRow = new QHBoxLayout(developerPart_);
    developerRow->setContentsMargins(0, 0, 0, 0);
    developerRow->setSpacing(10);
    developerLabel_ = new PlainTextBlock(qs(loc("cleanerWindow.developerMode")), TavrinTextStyle::callout, {},
                                         developerPart_);
    developerLabel_->setLineLimit(1);
    developerLabel_->setAccessibleName({});
    developerToggle_ = new TavrinToggle(developerMode_, loc("cleanerWindow.developerMode"), developerPart_);
    developerToggle_->setToolTip(plainToolTip(qs(loc("cleanerWindow.developerMode.help"))));
    developerToggle_->setOnIsOnChange([this](bool on) {
        if (on != settingsManager_.settings().cleanerDeveloperMode) {
            writeSetting([on](TavrinSettings& settings) { settings.cleanerDeveloperMode = on; });
        }
    });
    developerRow->addWidget(developerLabel_, 0, Qt::AlignVCenter);
    developerRow->addWidget(developerToggle_, 0, Qt::AlignVCenter);
    pickerRow->addWidget(developerPart_, 0, Qt::AlignVCenter);

    resultsPart_ = new QWidget(picker_);
    auto* resultsRow = new QHBoxLayout(resultsPart_);
    resultsRow->setContentsMargins(0, 0, 0, 0);
    resultsRow->setSpacing(10);
    diskBar_ = new CleanerDiskBar(resultsPart_);
    rescan_ = new TavrinTextButton(
        qs(loc("cleanerWindow.rescan")), false, [this] { scan(); }, resultsPart_);
    resultsRow->addWidget(diskBar_, 1, Qt::AlignVCenter);
    resultsRow->addWidget(rescan_, 0, Qt::AlignVCenter);
    pickerRow->addWidget(resultsPart_, 1, Qt::AlignVCenter);

    pickerRow->addStretch(0);
    viewLabel_ = new PlainTextBlock(qs(loc("cleaner.view.label")), TavrinTextStyle::callout, {}, picker_);
    viewLabel_->setLineLimit(1);
    pickerRow->addWidget(viewLabel_, 0, Qt::AlignVCenter);
    viewControl_ =
        new TavrinSegmentedControl<bool>(settingsManager.settings().cleanerSimpleView,
                                         {TavrinSegment<bool>(true, loc("cleaner.view.simple")),
                                          TavrinSegment<bool>(false, loc("cleaner.view.detailed"))},
                                         false, false, true, picker_);
    viewControl_->setOnSelectionChange([this](const bool& simple) { setSimpleView(simple); });
    pickerRow->addWidget(viewControl_, 0, Qt::AlignVCenter);

    contentHolder_ = new QWidget(this);
    auto* contentLayout = new QVBoxLayout(contentHolder_);
    contentLayout->setContentsMargins(24, 12, 24, 24);
    contentLayout->setSpacing(0);

    // The overview: the hero card beside the main card.
    overview_ = new QWidget(contentHolder_);
    auto* overviewRow = new QHBoxLayout(overview_);
    overviewRow->setContentsMargins(0, 0, 0, 0);
    overviewRow->setSpacing(16);
    hero_ = new CleanerHeroCard([this] { scan(); }, [this] { cleaner_.cancelScan(); }, overview_);
    hero_->setFixedWidth(300);
    mainCard_ = new CleanerMainCard(environment_.workspace(),
                                    {.dismissResult =
                                         [this] {
                                             lastResult_.reset();
                                             refresh();
                                         },
                                     .rescan = [this] { scan(); },
                                     .emptyTrash = [this] { requestClean(PendingAction::emptyTrash); }},
                                    overview_);
    overviewRow->addWidget(hero_);
    overviewRow->addWidget(mainCard_, 1);
    contentLayout->addWidget(overview_, 1);

    // The detailed results' footer; the results above it come and go.
    results_ = new QWidget(contentHolder_);
    auto* resultsStack = new QVBoxLayout(results_);
    resultsStack->setContentsMargins(0, 0, 0, 0);
    resultsStack->setSpacing(12);
    auto* footer = new QWidget(results_);
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(0, 0, 0, 0);
    footerRow->setSpacing(14);
    selection_ = new PlainTextBlock(
        {}, TavrinTextStyle{12, TavrinFontWeight::regular, TavrinFontDesign::standard, true}, {}, footer);
    selection_->setLineLimit(1);
    clearSelection_ = new TavrinTextButton(
        qs(loc("cleaner.detailed.clearSelection")), false, [this] { cleaner_.deselectAll(); }, footer);
    deletePermanently_ = new TavrinTextButton(
        qs(loc("cleanerWindow.deletePermanently")), true,
        [this] { requestClean(PendingAction::deletePermanently); }, footer);
    deletePermanently_->setToolTip(plainToolTip(qs(loc("cleanerWindow.deletePermanently.help"))));
    clean_ = new TavrinPrimaryButton(
        qs(Rules::primaryButtonTitle({})), QStringLiteral("trash"), false, false, 36,
        [this] { requestClean(PendingAction::moveToTrash); }, footer);
    footerRow->addWidget(selection_, 0, Qt::AlignVCenter);
    footerRow->addStretch(1);
    footerRow->addSpacing(8);
    footerRow->addWidget(clearSelection_, 0, Qt::AlignVCenter);
    footerRow->addWidget(deletePermanently_, 0, Qt::AlignVCenter);
    footerRow->addWidget(clean_, 0, Qt::AlignVCenter);
    resultsStack->addWidget(footer);
    contentLayout->addWidget(results_, 1);

    root_->addWidget(picker_);
    root_->addWidget(contentHolder_, 1);

    scanShortcut_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    scanShortcut_->setContext(Qt::WindowShortcut);
    connect(scanShortcut_, &QShortcut::activated, this, [this] { scan(); });

    const auto changed = [this](const auto&) { refresh(); };
    subscriptions_.push_back(cleaner_.foundItems().subscribeChanges(changed));
    subscriptions_.push_back(cleaner_.isScanning().subscribeChanges(changed));
    subscriptions_.push_back(cleaner_.scanProgress().subscribeChanges(changed));
    subscriptions_.push_back(cleaner_.isCleaning().subscribeChanges(changed));
    subscriptions_.push_back(cleaner_.scanRuleCategories().subscribeChanges(changed));
    subscriptions_.push_back(settingsManager_.settingsPublisher().subscribeChanges(
        [this](const TavrinSettings&) { settingsChanged(); }));
    // Coming back to the program may follow a change of its permissions.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && isVisible()) {
            checkAccess();
            readDisk();
        }
    });
    environmentChanges_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        developerLabel_->setColor(theme.textSecondary());
        viewLabel_->setColor(theme.textTertiary());
        selection_->setColor(theme.textSecondary());
    });
    const TavrinTheme theme = ViewEnvironment::theme(this);
    developerLabel_->setColor(theme.textSecondary());
    viewLabel_->setColor(theme.textTertiary());
    selection_->setColor(theme.textSecondary());
    refresh();
}

CleanerWindowView::~CleanerWindowView() {
    if (dialog_ != nullptr) {
        dialog_->disconnect(this);
        delete dialog_.data();
    }
}

QSize CleanerWindowView::minimumSizeHint() const {
    return {760, 520};
}

void CleanerWindowView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    checkAccess();
    readDisk();
}

void CleanerWindowView::writeSetting(const std::function<void(TavrinSettings&)>& change) {
    TavrinSettings settings = settingsManager_.settings();
    change(settings);
    settingsManager_.updateSettings(settings);
}

void CleanerWindowView::settingsChanged() {
    const TavrinSettings& settings = settingsManager_.settings();
    if (settings.cleanerDeveloperMode != developerMode_ ||
        settings.minLargeFileSizeMB != minimumLargeFileMB_) {
        developerMode_ = settings.cleanerDeveloperMode;
        minimumLargeFileMB_ = settings.minLargeFileSizeMB;
        forgetScan();
    }
    refresh();
}

void CleanerWindowView::checkAccess() {
    const bool granted = FullDiskAccess::isGranted(environment_.permissions());
    if (granted != hasFullDiskAccess_) {
        hasFullDiskAccess_ = granted;
        refresh();
    }
}

void CleanerWindowView::readDisk() {
    std::weak_ptr<Alive> alive = alive_;
    environment_.background().run([this, alive, home = cleaner_.home(), &mounts = environment_.mounts(),
                                   &loop = environment_.runLoop()] {
        auto disk = CleanerDiskSpace::read(home, mounts);
        loop.post([this, alive, disk = std::move(disk)] {
            if (alive.lock() && disk != disk_) {
                disk_ = disk;
                refresh();
            }
        });
    });
}

void CleanerWindowView::scan() {
    if (cleaner_.isScanning().get() || cleaner_.isCleaning().get() || isWaitingForApplications()) {
        return;
    }
    hasScanned_ = true;
    lastResult_.reset();
    openedCategory_.reset();
    std::weak_ptr<Alive> alive = alive_;
    cleaner_.scanForCleanableItems([this, alive](bool finished) {
        if (!alive.lock()) {
            return;
        }
        if (!finished) {
            hasScanned_ = false;
        }
        checkAccess();
        refresh();
    });
    refresh();
}

void CleanerWindowView::forgetScan() {
    if (cleaner_.isScanning().get() || cleaner_.isCleaning().get()) {
        return;
    }
    cleaner_.discardResults();
    hasScanned_ = false;
    lastResult_.reset();
    openedCategory_.reset();
    refresh();
}

void CleanerWindowView::setSimpleView(bool simple) {
    if (simple == settingsManager_.settings().cleanerSimpleView) {
        return;
    }
    lastResult_.reset();
    if (simple) {
        openedCategory_.reset();
    }
    writeSetting([simple](TavrinSettings& settings) { settings.cleanerSimpleView = simple; });
    refresh();
}

CleanerWindowRules::PageState CleanerWindowView::pageState() const {
    const auto& items = cleaner_.foundItems().get();
    Rules::PageState state;
    state.disk = disk_;
    state.isScanning = cleaner_.isScanning().get();
    state.scanProgress = cleaner_.scanProgress().get();
    state.isCleaning = cleaner_.isCleaning().get() || isWaitingForApplications();
    state.hasScanned = hasScanned_;
    state.hasFoundItems = !items.empty();
    state.showsResults = Rules::showsResults(state.isScanning, state.hasFoundItems, lastResult_.has_value());
    state.recoverable = Rules::recoverableBytes(items);
    state.selected = cleaner_.selectedBytes(std::nullopt);
    return state;
}

void CleanerWindowView::refresh() {
    const auto state = pageState();
    content_ = Rules::content(settingsManager_.settings().cleanerSimpleView, state.showsResults);
    refreshContent();
    refreshPicker(state);
    switch (content_) {
    case Content::simplePage:
        simplePage_->setDisk(disk_);
        simplePage_->setHasScanned(hasScanned_);
        break;
    case Content::results:
        refreshFooter();
        detailed_->setEnabled(!isWaitingForApplications());
        break;
    case Content::overview:
        refreshOverview(state);
        break;
    }
    scanShortcut_->setEnabled(content_ != Content::simplePage && !state.isScanning && !state.isCleaning);
}

void CleanerWindowView::refreshContent() {
    // The notice shows only while the Trash may not be read.
    if (!hasFullDiskAccess_ && notice_ == nullptr) {
        notice_ = new CleanerFullDiskAccessNotice(
            settingsManager_,
            [this] {
                FullDiskAccess::openSettings(environment_.permissions(), environment_.defaults(),
                                             environment_.clock());
            },
            this);
        root_->insertWidget(0, notice_);
    } else if (hasFullDiskAccess_ && notice_ != nullptr) {
        notice_->hide();
        notice_->deleteLater();
        notice_ = nullptr;
    }
    picker_->layout()->setContentsMargins(24, hasFullDiskAccess_ ? 16 : 4, 24, 0);

    // The simple page and the detailed results keep their own state only
    // while they show: leaving one drops it.
    if (content_ == Content::simplePage && simplePage_ == nullptr) {
        simplePage_ = new CleanerSimplePage(cleaner_, settingsManager_, environment_, disk_, hasScanned_,
                                            {.scan = [this] { scan(); },
                                             .review =
                                                 [this](CleanerCategory category) {
                                                     setSimpleView(false);
                                                     openedCategory_ = category;
                                                     if (detailed_ != nullptr) {
                                                         detailed_->setOpened(category);
                                                     }
                                                 },
                                             .didClean =
                                                 [this] {
                                                     readDisk();
                                                     checkAccess();
                                                 }},
                                            contentHolder_);
        contentHolder_->layout()->addWidget(simplePage_);
    } else if (content_ != Content::simplePage && simplePage_ != nullptr) {
        // Its own button may be what brought us here: it goes once that returns.
        simplePage_->hide();
        simplePage_->deleteLater();
        simplePage_ = nullptr;
    }
    if (content_ == Content::results && detailed_ == nullptr) {
        detailed_ = new CleanerDetailedResults(
            cleaner_, settingsManager_, environment_, openedCategory_,
            [this](std::optional<CleanerCategory> category) { openedCategory_ = category; }, results_);
        static_cast<QVBoxLayout*>(results_->layout())->insertWidget(0, detailed_, 1);
    } else if (content_ != Content::results && detailed_ != nullptr) {
        detailed_->hide();
        detailed_->deleteLater();
        detailed_ = nullptr;
    }
    overview_->setVisible(content_ == Content::overview);
    results_->setVisible(content_ == Content::results);
}

void CleanerWindowView::refreshPicker(const CleanerWindowRules::PageState& state) {
    const bool simple = settingsManager_.settings().cleanerSimpleView;
    developerPart_->setVisible(!simple && !state.showsResults);
    resultsPart_->setVisible(!simple && state.showsResults);
    developerToggle_->setIsOn(settingsManager_.settings().cleanerDeveloperMode);
    developerToggle_->setEnabled(!state.isScanning && !state.isCleaning);
    if (state.showsResults) {
        diskBar_->setDisk(disk_, state.selected);
    }
    rescan_->setEnabled(!state.isCleaning);
    viewControl_->setSelection(simple);
    viewControl_->setEnabled(!state.isCleaning);
}

void CleanerWindowView::refreshOverview(const CleanerWindowRules::PageState& state) {
    hero_->setState(state);
    CleanerMainCard::State card;
    card.face = Rules::mainFace(lastResult_.has_value(), state.isScanning, state.hasFoundItems, hasScanned_);
    if (card.face == Rules::MainFace::scanning || card.face == Rules::MainFace::idle) {
        card.stages = Rules::stageList(state.isScanning, cleaner_.scanRuleCategories().get(),
                                       state.scanProgress, settingsManager_.settings().cleanerDeveloperMode);
    }
    card.scanProgress = state.scanProgress;
    card.result = lastResult_;
    card.hasItemsLeft = state.hasFoundItems;
    card.trash = Rules::trashNotice(cleaner_.trashSizeBytes());
    card.isCleaning = state.isCleaning;
    card.minimumLargeFileMB = static_cast<int>(settingsManager_.settings().minLargeFileSizeMB);
    mainCard_->setState(card);
}

void CleanerWindowView::refreshFooter() {
    const auto selected = cleaner_.selectedItems(std::nullopt);
    const bool busy = cleaner_.isCleaning().get() || isWaitingForApplications();
    selection_->setText(qs(Rules::selectionText(selected)));
    clearSelection_->setEnabled(!selected.empty() && !busy);
    deletePermanently_->setVisible(cleaner_.selectionAllowsPermanentDeletion(std::nullopt));
    deletePermanently_->setEnabled(!busy);
    clean_->setTitle(qs(Rules::primaryButtonTitle(selected)));
    clean_->setLoading(busy);
    clean_->setEnabled(!selected.empty() && !busy);
}

std::vector<CleanerItem> CleanerWindowView::foundItemsWithIDs(const std::vector<std::string>& ids) const {
    const std::unordered_set<std::string> wanted(ids.begin(), ids.end());
    std::vector<CleanerItem> items;
    for (const auto& item : cleaner_.foundItems().get()) {
        if (wanted.contains(item.id)) {
            items.push_back(item);
        }
    }
    return items;
}

void CleanerWindowView::requestClean(PendingAction action) {
    if (cleaner_.isCleaning().get() || isWaitingForApplications()) {
        return;
    }
    // What the dialog names is what a confirmation cleans.
    confirmedIDs_.clear();
    for (const auto& item : cleaner_.foundItems().get()) {
        const bool taken = action == PendingAction::emptyTrash ? item.category == CleanerCategory::systemTrash
                                                               : item.isSelected;
        if (taken) {
            confirmedIDs_.push_back(item.id);
        }
    }
    if (confirmedIDs_.empty()) {
        return;
    }
    pendingAction_ = action;
    presentConfirmation();
}

void CleanerWindowView::presentConfirmation() {
    if (!pendingAction_) {
        return;
    }
    const auto items = foundItemsWithIDs(confirmedIDs_);
    std::string apps;
    if (*pendingAction_ != PendingAction::emptyTrash) {
        const auto running =
            CleanupAppCloser::runningApps(items, environment_.processes(), environment_.workspace());
        apps = Rules::appsToCloseNotice(running.size(), CleanupAppCloser::names(running));
    }
    const auto texts = Rules::confirmation(*pendingAction_, items, cleaner_.trashSizeBytes(), apps);

    closeConfirmation();
    const PendingAction action = *pendingAction_;
    // The confirmed case travels with the answer.
    dialog_ = openConfirmationBox(this, qs(texts.title), qs(texts.message), qs(texts.button),
                                  qs(loc("cleaner.confirm.cancel")), [this, action](bool confirmed) {
                                      dialog_ = nullptr;
                                      pendingAction_.reset();
                                      auto ids = std::exchange(confirmedIDs_, {});
                                      if (confirmed) {
                                          perform(action, std::move(ids));
                                      }
                                      refresh();
                                  });
}

void CleanerWindowView::closeConfirmation() {
    if (dialog_ != nullptr) {
        dialog_->disconnect(this);
        dialog_->close();
        dialog_ = nullptr;
    }
}

void CleanerWindowView::perform(PendingAction action, std::vector<std::string> ids) {
    std::weak_ptr<Alive> alive = alive_;
    if (action == PendingAction::emptyTrash) {
        cleaner_.emptyTrash([this, alive](CleanerResult result) {
            if (alive.lock()) {
                showResult(result);
                checkAccess();
            }
        });
        return;
    }
    const CleanupMode mode = action == PendingAction::deletePermanently ? CleanupMode::deletePermanently
                                                                        : CleanupMode::moveToTrash;
    const auto apps = CleanupAppCloser::runningApps(foundItemsWithIDs(ids), environment_.processes(),
                                                    environment_.workspace());
    // Until the applications are gone the results stay as confirmed: nothing
    // can be selected or cleaned meanwhile.
    quitting_ = CleanupAppCloser::quit(
        apps, environment_.processes(), environment_.runLoop(),
        [this, alive, ids = std::move(ids), mode](std::vector<std::string> reopen) {
            if (!alive.lock()) {
                return;
            }
            cleaner_.cleanItems(ids, mode, [this, alive, reopen = std::move(reopen)](CleanerResult result) {
                CleanupAppCloser::reopen(reopen, environment_.workspace());
                if (alive.lock()) {
                    quitting_ = {};
                    showResult(result);
                    checkAccess();
                }
            });
        });
    refresh();
}

void CleanerWindowView::showResult(const CleanerResult& result) {
    if (result.movedBytes > 0 || !result.failures.empty()) {
        lastResult_ = result;
    }
    if (openedCategory_) {
        const auto& items = cleaner_.foundItems().get();
        const bool left = std::any_of(items.begin(), items.end(), [this](const CleanerItem& item) {
            return item.category == *openedCategory_;
        });
        if (!left) {
            openedCategory_.reset();
            if (detailed_ != nullptr) {
                detailed_->setOpened(std::nullopt);
            }
        }
    }
    readDisk();
    refresh();
}
