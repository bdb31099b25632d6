/*
 * Builds the gallery page: a header, a toolbar with search and category chips, and below it the
 * module list beside the selected module's detail. Typing, chips, clicks and switches go to
 * HubGalleryModel first, and the matching refresh method then reads the model back into the
 * widgets. Changes published by the registry arrive in layoutChanged, which brings rows, counts
 * and list up to date. Rows and section headers are kept between refreshes and merely moved in and
 * out of the list layout. Switching a module off waits for a confirmation dialog, while the row
 * goes on showing the registry's state.
 */
#include "Features/MainWindow/Views/Gallery/HubGalleryView.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinHubTiles.h"
#include "Core/SystemServices/PermissionManager.h"
#include "Features/Clipboard/Views/ClipboardPagePieces.h"
#include "Features/MainWindow/Gallery/HubGalleryModel.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/MainWindow/Views/Connections/HubPageHeader.h"
#include "Features/MainWindow/Views/Gallery/HubGalleryRow.h"
#include "Features/MainWindow/Views/Gallery/HubModuleDetail.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinAccentWash.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinChip.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"
#include "Shared/UIComponents/Views/ConfirmationBox.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QString qloc(std::string_view key) {
    return QString::fromStdString(loc(key));
}

// What the pane reads when no permission manager is installed: nothing
// known granted, nothing to open.
class NoPermissions final : public PermissionManagerProtocol {
public:
    // The interface hands out references, so real publishers must stand behind them even though
    // nothing here changes their value.
    platform::Published<bool>& isAccessibilityGranted() override { return accessibility_; }
    platform::Published<bool>& isNotificationsGranted() override { return notifications_; }
    void checkPermissions() override {}
    void openAccessibilityPreferences() override {}
    void openNotificationPreferences() override {}
    void openAutomationPreferences() override {}
    void startLivePolling() override {}
    void stopLivePolling() override {}

private:
    platform::Published<bool> accessibility_{false};
    platform::Published<bool> notifications_{false};
};

// Tests for the shared object before asking for it, so a service that was not set up becomes a
// null pointer the constructor can deal with.
template <class T> T* sharedOrNull() {
    return T::hasShared() ? &T::shared() : nullptr;
}

// A category's title, read as a heading.
class SectionTitle final : public PlainTextBlock {
    Q_OBJECT

public:
    SectionTitle(const QString& text, QWidget* parent)
        : PlainTextBlock(text, TavrinTextStyle::calloutStrong, {}, parent) {
        installAccessibleInterface<SectionTitle, Accessible>();
        setLineLimit(1);
    }

private:
    class Accessible final : public QAccessibleWidget {
    public:
        explicit Accessible(SectionTitle* title) : QAccessibleWidget(title, QAccessible::Heading) {}
        // The spoken name is read from the block at the time of asking; the other kinds of text
        // keep Qt's default answers.
        QString text(QAccessible::Text kind) const override {
            return kind == QAccessible::Name ? static_cast<SectionTitle*>(widget())->text()
                                             : QAccessibleWidget::text(kind);
        }
    };
};

// A section title with its margins: 12 above, 4 below, 10 at the sides.
QWidget* sectionHeader(TavrinModuleCategory category, QWidget* parent) {
    auto* host = new QWidget(parent);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(10, 12, 10, 4);
    layout->addWidget(new SectionTitle(qs(TavrinModuleCategories::localizedName(category)), host));
    return host;
}

// Works for hosts made by sectionHeader, which hold one text block. For another widget the result
// could be null, and the callers use it without a check.
PlainTextBlock* titleOf(QWidget* header) {
    return header->findChild<PlainTextBlock*>();
}

} // namespace

// The area under the toolbar: it hands its width to the list column.
class HubGalleryView::LowerArea final : public QWidget {
    Q_OBJECT

public:
    LowerArea(HubGalleryView* gallery, QWidget* parent) : QWidget(parent), gallery_(gallery) {
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    // The list column's width is a function of the whole area's width, which a layout stretch
    // alone does not express, so it is worked out again at each resize.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        gallery_->placeLower(event->size().width());
    }

private:
    HubGalleryView* gallery_;
};

// Uses the shared services where they exist and null where they do not; the other constructor
// takes them directly.
HubGalleryView::HubGalleryView(TavrinWindowState& state, ModuleRegistry& registry, QWidget* parent)
    : HubGalleryView(state, registry, sharedOrNull<HubIntroPresenter>(), sharedOrNull<PermissionManager>(),
                     sharedOrNull<TavrinHubTiles>(), parent) {}

HubGalleryView::HubGalleryView(TavrinWindowState& state, ModuleRegistry& registry,
                               HubIntroPresenter* presenter, PermissionManagerProtocol* permissions,
                               TavrinHubTiles* tiles, QWidget* parent)
    : QWidget(parent), state_(state), registry_(registry), presenter_(presenter), permissions_(permissions),
      tiles_(tiles), model_(std::make_unique<HubGalleryModel>(registry, presenter)) {
    // From here on permissions_ is never null, which showDetail relies on when it dereferences it.
    // The tiles may stay null and are tested where they are used.
    if (permissions_ == nullptr) {
        noPermissions_ = std::make_unique<NoPermissions>();
        permissions_ = noPermissions_.get();
    }
    setAttribute(Qt::WA_TranslucentBackground);
    // The widgets come before the subscriptions, because layoutChanged and applyTheme use the
    // header, chips, rows and search field without null checks.
    build();
    subscriptions_.add(
        registry_.layoutPublisher().subscribeChanges([this](const auto&) { layoutChanged(); }));
    subscriptions_.add(
        registry_.runningPublisher().subscribeChanges([this](const auto&) { layoutChanged(); }));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
}

HubGalleryView::~HubGalleryView() {
    // The dialog lives on the window: it goes with the page, unanswered,
    // and the module stays as it was.
    if (dialog_ != nullptr) {
        // Disconnected before it is deleted, so that nothing the dialog emits on its way out
        // reaches a page that is already being destroyed.
        dialog_->disconnect(this);
        delete dialog_.data();
    }
}

// MARK: - Building

void HubGalleryView::build() {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(28, 26, 28, 20);
    page->setSpacing(14);
    TavrinAccentWash::install(this, 360);

    header_ =
        new HubPageHeader(qloc("hub.section.gallery"), qloc("hub.gallery.subtitle"), 0, QString(), this);
    page->addWidget(header_);
    page->addWidget(buildToolbar());

    lower_ = new LowerArea(this, this);
    auto* lower = new QHBoxLayout(lower_);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(16);
    lower->setAlignment(Qt::AlignTop);

    listScroll_ = new QScrollArea;
    listScroll_->setFrameShape(QFrame::NoFrame);
    listScroll_->setWidgetResizable(true);
    // Neither bar is drawn; the list still scrolls with the wheel or touchpad.
    listScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listScroll_->viewport()->setAutoFillBackground(false);
    listScroll_->setAutoFillBackground(false);
    auto* listContent = new QWidget;
    listLayout_ = new QVBoxLayout(listContent);
    listLayout_->setContentsMargins(10, 4, 10, 10);
    listLayout_->setSpacing(2);
    setClearScrollContent(*listScroll_, listContent);
    listCard_ = new TavrinPageCard(0, listScroll_, lower_);
    // Fixed in width because placeLower sets it; the height follows the area.
    listCard_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    lower->addWidget(listCard_);

    // One header for each category, made once. refreshList shows those whose section has something
    // to list.
    for (const auto category : TavrinModuleCategories::allCases) {
        sectionHeaders_[category] = sectionHeader(category, listContent);
    }
    emptyHost_ = new QWidget(listContent);
    auto* emptyLayout = new QVBoxLayout(emptyHost_);
    emptyLayout->setContentsMargins(10, 20, 10, 20);
    empty_ = new PlainTextBlock(qloc("modules.search.none"), TavrinTextStyle::body, {}, emptyHost_);
    emptyLayout->addWidget(empty_);

    auto* detailHost = new QWidget(lower_);
    detailHost->setAttribute(Qt::WA_TranslucentBackground);
    detailHost_ = new QVBoxLayout(detailHost);
    detailHost_->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the detail pane all the width the list column leaves.
    lower->addWidget(detailHost, 1);
    page->addWidget(lower_, 1);

    // The order matters. Rows need the scroll area's content, layoutChanged fills the header,
    // chips and list made above, and applyTheme colours widgets that must exist by then.
    rebuildRowsIfRegisteredChanged();
    layoutChanged();
    showDetail();
    applyTheme();
}

QWidget* HubGalleryView::buildToolbar() {
    auto* toolbar = new QWidget(this);
    auto* row = new QHBoxLayout(toolbar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    // Typed text is shown as typed, never as markup.
    searchField_ = new QLineEdit;
    searchField_->setFrame(false);
    // No style sheet: one would take over the palette the theme sets below.
    searchField_->setAutoFillBackground(false);
    searchField_->setPlaceholderText(qloc("modules.search"));
    applyTavrinFont(searchField_, TavrinTextStyle::body);
    connect(searchField_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Text equal to the model's query is ignored, so the list is not rebuilt for nothing. The
        // clear action also passes through here, since clearing the field emits this signal.
        if (text.toStdString() != model_->query()) {
            model_->setQuery(text.toStdString());
            refreshSearchBox();
            refreshList();
        }
    });
    searchBox_ = new ClipboardSearchBox(false, false, {}, searchField_, toolbar);
    searchBox_->setFixedWidth(280);
    row->addWidget(searchBox_, 0, Qt::AlignVCenter);

    chipsGroup_ = new QWidget(toolbar);
    chipsGroup_->setAccessibleName(qloc("modules.category.label"));
    auto* chips = new QHBoxLayout(chipsGroup_);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    // Shared by all chips; each button keeps its own copy. No category means every module.
    auto choose = [this](std::optional<TavrinModuleCategory> category) {
        model_->chooseCategory(category);
        refreshChips();
        refreshList();
    };
    // This chip must stay first and the others must follow in the order of allCases: refreshChips
    // finds them by position.
    chips_.push_back(new TavrinChip(
        qloc("modules.category.all"), 0, true, [choose] { choose(std::nullopt); }, chipsGroup_));
    for (const auto category : TavrinModuleCategories::allCases) {
        chips_.push_back(new TavrinChip(
            qs(TavrinModuleCategories::localizedName(category)), 0, false,
            [choose, category] { choose(category); }, chipsGroup_));
    }
    for (auto* chip : chips_) {
        chips->addWidget(chip);
    }
    row->addWidget(chipsGroup_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // Brings the box in line with the model's query before the toolbar is first seen.
    refreshSearchBox();
    return toolbar;
}

// Compares the ids in order, so a module added, removed or moved leads to new rows, while a mere
// on or off change keeps them. New rows are hidden, unselected and without a status line;
// layoutChanged must follow to fill them in and place them.
void HubGalleryView::rebuildRowsIfRegisteredChanged() {
    std::vector<TavrinModuleID> registered;
    for (const auto& manifest : model_->manifests()) {
        registered.push_back(manifest.id);
    }
    if (registered == registered_ && !rows_.empty()) {
        return;
    }
    registered_ = registered;
    for (auto& [id, row] : rows_) {
        row->hide();
        // Deleted later and not at once, because the change may have started in this very row's
        // click or switch handler, which still has to return. Hiding it takes it off the screen
        // meanwhile.
        row->deleteLater();
    }
    rows_.clear();
    auto* content = listScroll_->widget();
    for (const auto& manifest : model_->manifests()) {
        const auto id = manifest.id;
        // The id is captured by value: manifest is a loop reference and is gone by the time the
        // row is used.
        auto* row = new HubGalleryRow(
            manifest, [this, id] { select(id); }, [this, id](bool on) { switchFlipped(id, on); }, content);
        row->hide();
        rows_[id] = row;
    }
}

// MARK: - Refreshing

void HubGalleryView::layoutChanged() {
    // Comes first, since the loops below work on rows_ and would otherwise miss a newly registered
    // module.
    rebuildRowsIfRegisteredChanged();
    header_->setCount(model_->activeCount());
    header_->setSummary(qs(loc("modules.summary", model_->moduleCount())));
    for (auto& [id, row] : rows_) {
        // The builder is called by the row just when its on or off state changed to on, so the
        // tiles are not asked for a view at every refresh. An empty view makes the row fall back
        // to the module's description.
        row->setActive(registry_.isActive(id), [this, id = id]() -> TavrinAnyView {
            if (tiles_ == nullptr) {
                return {};
            }
            auto view = tiles_->status(id);
            return view ? std::move(*view) : TavrinAnyView();
        });
        // Set for each row on each pass, as rows made a moment ago start out unselected.
        row->setSelected(id == model_->selected());
    }
    refreshChips();
    refreshList();
}

void HubGalleryView::refreshChips() {
    chips_[0]->setCount(model_->moduleCount());
    chips_[0]->setOn(!model_->category().has_value());
    // Category i has its chip at i + 1, because position 0 is the chip for all: the third
    // category, i = 2, uses chips_[3].
    for (std::size_t i = 0; i < TavrinModuleCategories::allCases.size(); ++i) {
        const auto category = TavrinModuleCategories::allCases[i];
        chips_[i + 1]->setCount(model_->moduleCount(category));
        chips_[i + 1]->setOn(model_->category() == category);
    }
}

void HubGalleryView::refreshSearchBox() {
    const bool active = model_->isSearchActive();
    searchBox_->setActive(active);
    // The clear action exists while a search is active. It empties the field and leaves the rest
    // to textChanged, which updates the model and then calls this method again, removing the
    // action.
    searchBox_->setAccessory(false, active ? std::function<void()>([this] { searchField_->clear(); })
                                           : std::function<void()>());
}

void HubGalleryView::refreshList() {
    // Take everything out without deleting it, then put back what shows.
    while (listLayout_->count() > 0) {
        // This frees the layout item, not the widget in it: rows and headers stay children of the
        // list content and can be added again. The trailing stretch from the last pass goes the
        // same way.
        delete listLayout_->takeAt(0);
    }
    // A widget taken out of a layout keeps its old place on screen, so everything is hidden first
    // and what belongs to the current sections is shown again.
    for (auto& [category, header] : sectionHeaders_) {
        header->hide();
    }
    for (auto& [id, row] : rows_) {
        row->hide();
    }
    emptyHost_->hide();
    const auto sections = model_->sections();
    for (const auto& section : sections) {
        auto* header = sectionHeaders_[section.category];
        listLayout_->addWidget(header);
        header->show();
        for (const auto& manifest : section.modules) {
            // A listed module without a row is skipped; find is used because indexing the map
            // would insert a null row.
            if (auto it = rows_.find(manifest.id); it != rows_.end()) {
                listLayout_->addWidget(it->second);
                it->second->show();
            }
        }
    }
    if (sections.empty()) {
        listLayout_->addWidget(emptyHost_);
        emptyHost_->show();
    }
    // Takes the spare height, so a short list stays at the top. Two sections with three modules in
    // total give six items: two headers, three rows and this stretch.
    listLayout_->addStretch(1);
}

void HubGalleryView::select(TavrinModuleID module) {
    // Compared before the model is told, since afterwards both would be equal. Selecting the same
    // module again keeps the present pane and whatever state it holds.
    const bool changed = module != model_->selected();
    model_->select(module);
    for (auto& [id, row] : rows_) {
        row->setSelected(id == module);
    }
    if (changed) {
        showDetail();
    }
}

void HubGalleryView::switchFlipped(TavrinModuleID module, bool on) {
    // The flipped module is selected first, so the detail pane shows the module that a
    // confirmation would be about.
    select(module);
    model_->setSwitch(module, on);
    if (!on) {
        // Still on until the user confirms.
        if (auto* row = this->row(module)) {
            // Puts the switch back to the registry's state. The empty builder is enough: the row
            // already shows that state, so setActive returns before it would need a status view.
            row->setActive(registry_.isActive(module), {});
        }
        askToDeactivate();
    }
}

void HubGalleryView::showDetail() {
    // The pane is the selected module's: another module gets a fresh one.
    if (detail_ != nullptr) {
        // A layout gives hidden widgets no room, so the old pane does not share the space with the
        // new one until its deferred deletion.
        detail_->hide();
        detail_->deleteLater();
    }
    detail_ = new HubModuleDetail(
        model_->selected(), state_, registry_, *permissions_,
        [this](TavrinModuleID module) { model_->activate(module); }, presenter_);
    detailHost_->addWidget(detail_);
}

void HubGalleryView::askToDeactivate() {
    // A question still open from an earlier flip is dropped without an answer. It is disconnected
    // first, or its closing could be taken as the reply to the new question.
    if (dialog_ != nullptr) {
        dialog_->disconnect(this);
        dialog_->deleteLater();
    }
    // Return keeps the module: switching off takes a deliberate choice.
    dialog_ = openConfirmationBox(this, qs(model_->confirmTitle()), qloc("hub.gallery.deactivate.message"),
                                  qloc("hub.gallery.deactivate"), qloc("cleaner.confirm.cancel"),
                                  [this](bool confirmed) {
                                      // Cleared before the model acts, because confirming can
                                      // change the registry and refresh the page, and nothing
                                      // should then reach for a dialog that is closing.
                                      dialog_ = nullptr;
                                      if (confirmed) {
                                          model_->confirmOff();
                                      } else {
                                          model_->cancelOff();
                                      }
                                  });
}

void HubGalleryView::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPalette palette = searchField_->palette();
    palette.setColor(QPalette::Text, toQColor(theme.textPrimary()));
    palette.setColor(QPalette::PlaceholderText, toQColor(theme.textTertiary()));
    // The box draws the field's ground.
    palette.setColor(QPalette::Base, Qt::transparent);
    searchField_->setPalette(palette);
    // The headers and the empty text were made without colours, so this also gives them their
    // first ones at the end of build().
    for (auto& [category, header] : sectionHeaders_) {
        titleOf(header)->setColor(theme.textSecondary());
    }
    empty_->setColor(theme.textSecondary());
    // The dialog gets the whole palette of the new theme here, so that one left open does not keep
    // the old colours.
    if (dialog_ != nullptr) {
        dialog_->setPalette(paletteFor(theme));
    }
    update();
}

void HubGalleryView::placeLower(int width) {
    // Rounded down to whole pixels; the detail pane receives the remainder.
    listCard_->setFixedWidth(static_cast<int>(std::floor(HubGalleryModel::listWidth(width))));
}

// MARK: - Parts for tests

std::vector<HubGalleryRow*> HubGalleryView::shownRows() const {
    // Read from the layout and not from rows_, so the result has the order on screen and leaves
    // out filtered rows. The stretch has no widget, and the cast of a null pointer simply yields
    // null.
    std::vector<HubGalleryRow*> shown;
    for (int i = 0; i < listLayout_->count(); ++i) {
        if (auto* row = qobject_cast<HubGalleryRow*>(listLayout_->itemAt(i)->widget())) {
            shown.push_back(row);
        }
    }
    return shown;
}

std::vector<QString> HubGalleryView::shownSectionTitles() const {
    std::vector<QString> titles;
    for (int i = 0; i < listLayout_->count(); ++i) {
        auto* widget = listLayout_->itemAt(i)->widget();
        for (const auto& [category, header] : sectionHeaders_) {
            // Headers are recognised by pointer. A row or the stretch matches none of them and is
            // passed over.
            if (widget == header) {
                titles.push_back(titleOf(header)->text());
            }
        }
    }
    return titles;
}

QString HubGalleryView::emptyText() const {
    return empty_->text();
}

bool HubGalleryView::showsEmptyText() const {
    // Asks for the explicit hidden flag and not for visibility, so the answer is right even while
    // the page itself is not on screen.
    return !emptyHost_->isHidden();
}

// Null for a module without a row, which switchFlipped checks; looking it up this way leaves the
// map unchanged.
HubGalleryRow* HubGalleryView::row(TavrinModuleID module) const {
    const auto it = rows_.find(module);
    return it != rows_.end() ? it->second : nullptr;
}

#include "HubGalleryView.moc"
