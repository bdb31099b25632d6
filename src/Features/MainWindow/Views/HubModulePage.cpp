/*
 * Builds the hub page for one module and keeps it in step with the registry, the selected tab and
 * the theme. The constructor lays out the header bar from the module's manifest, then subscribes
 * to layout and theme changes and builds the first view. A click on the tab control only reports
 * the choice through selectTab; the observer registered in tabs() then updates the control and
 * calls showContent, which swaps the view. Layout changes go through refreshRegistry, which
 * rebuilds the surface chips and ends in fitSurfaces. The page and its Impl share the widget
 * pointers, and a section without a module leaves most of them null.
 */
#include "Features/MainWindow/Views/HubModulePage.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/MainWindow/Gallery/HubModuleDetailRules.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/MainWindow/HubSurfaces.h"
#include "Features/MainWindow/Views/HubSlotPage.h"
#include "Features/MainWindow/Views/IntroHint.h"
#include "Features/MainWindow/Views/ToolTabsPicker.h"
#include "Features/Settings/Views/SettingsColumn.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinFootnote.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleIcon.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using Section = TavrinWindowState::Section;

namespace {

// One place that shows the module, in a small rounded tag.
class SurfaceChip final : public QWidget {
    Q_OBJECT

public:
    SurfaceChip(const QString& text, QWidget* parent)
        : QWidget(parent), text_(new PlainTextBlock(text, TavrinTextStyle::callout, {}, this)) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(6, 1, 6, 1);
        layout->addWidget(text_);
        // One line always: a chip never wraps.
        text_->setLineLimit(1);
        // The minimum is the text's natural width plus one point of slack, so the layout cannot
        // squeeze the label below its full text.
        text_->setMinimumWidth(text_->naturalWidth() + 1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QString text() const { return text_->text(); }
    // The constructor sets no colours, so this has to run on every new chip; refreshRegistry does
    // that, and applyTheme repeats it when the theme changes.
    void setTheme(const TavrinTheme& theme) {
        text_->setColor(theme.textSecondary());
        fill_ = toQColor(theme.control());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill_);
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
    }

private:
    PlainTextBlock* text_;
    QColor fill_;
};

} // namespace

// Holds the widgets and subscriptions behind the page. The widgets are raw pointers because their
// Qt parents own them.
class HubModulePage::Impl {
public:
    Impl(HubModulePage& page, Dependencies deps) : page(page), deps(std::move(deps)) {}

    HubModulePage& page;
    Dependencies deps;
    // The initial value stands only when the section has no module; the constructor otherwise
    // replaces it before anything reads it.
    TavrinModuleID module = TavrinModuleID::zodiz;
    TavrinModuleIcon* icon = nullptr;
    PlainTextBlock* name = nullptr;
    PlainTextBlock* surfacesTitle = nullptr;
    QWidget* surfacesRow = nullptr;
    // The chips now shown, left to right. surfacesRow owns them, so clearing this vector does not
    // delete them.
    std::vector<SurfaceChip*> chips;
    // The labels the current chips were built from, kept so that a layout change that leaves them
    // alone does not rebuild the row.
    std::vector<std::string> shownLabels;
    QVBoxLayout* column = nullptr;
    platform::SubscriptionSet subscriptions;
    platform::Subscription environment;

    // Makes the control that switches tabs, without a parent: the constructor places it in the
    // bar. The returned widget is never null.
    QWidget* tabs() {
        auto& hub = deps.page;
        // With no tabs, or with one of the three callbacks missing, an empty widget takes the
        // control's place, so the constructor can lay out the bar without a special case.
        if (hub.tabs.empty() || !hub.selectedTab || !hub.selectTab || !hub.observeTab) {
            return new QWidget();
        }
        // This picker knows two states: index 1 means the options are shown, and every other index
        // counts as the main tab. Its title comes from the first tab.
        if (hub.picker == TavrinHubPage::Picker::optionsButton) {
            auto* picker = new ToolTabsPicker(
                hub.selectedTab() == 1, QString::fromStdString(loc(hub.tabs.front().titleKey)),
                [this](bool showsOptions) { deps.page.selectTab(showsOptions ? 1 : 0); });
            // The view changes here and not in the click handler, so a tab selected from elsewhere
            // moves the picker and the content in the same way.
            subscriptions.add(hub.observeTab([this, picker] {
                picker->setShowsOptions(deps.page.selectedTab() == 1);
                showContent();
            }));
            return picker;
        }
        std::vector<TavrinSegment<std::size_t>> segments;
        for (std::size_t index = 0; index < hub.tabs.size(); ++index) {
            // Each segment carries its tab's index as its value, so a selection can go to
            // selectTab unchanged.
            segments.emplace_back(index, loc(hub.tabs[index].titleKey));
        }
        auto* control = new TavrinSegmentedControl<std::size_t>(hub.selectedTab(), std::move(segments), false,
                                                                false, true);
        control->setAccessibleName(QString::fromStdString(loc("mainWindow.tab.label")));
        control->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        control->setOnSelectionChange([this](const std::size_t& index) { deps.page.selectTab(index); });
        subscriptions.add(hub.observeTab([this, control] {
            control->setSelection(deps.page.selectedTab());
            showContent();
        }));
        return control;
    }

    static std::unique_ptr<QWidget> slot(const std::string& titleKey) {
        return std::make_unique<HubSlotPage>(QString::fromStdString(loc(titleKey)));
    }
    static std::unique_ptr<QWidget> built(const TavrinHubPage::Tab& tab) {
        if (tab.build) {
            auto view = tab.build();
            if (auto* widget = TavrinWidgetView::place(view, nullptr)) {
                return std::unique_ptr<QWidget>(widget);
            }
        }
        return slot(tab.titleKey);
    }

    // The module's description, its settings, then the note that changes
    // apply at once.
    std::unique_ptr<QWidget> moduleSettings(std::unique_ptr<QWidget> content) {
        const auto manifest = TavrinModuleManifest::manifest(module);
        auto* inner = new QWidget();
        inner->setAttribute(Qt::WA_TranslucentBackground);
        auto* layout = new QVBoxLayout(inner);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(14);
        auto* description =
            new PlainTextBlock(QString::fromStdString(loc(manifest.descriptionKey)), TavrinTextStyle::body,
                               ViewEnvironment::theme(&page).textSecondary(), inner);
        description->setObjectName(QStringLiteral("moduleDescription"));
        layout->addWidget(description);
        layout->addSpacing(4);
        // The surrounding column can grow with its content, so the settings view gets a floor of
        // 280 points instead of being pressed flat.
        content->setMinimumHeight(280);
        // Ownership passes from the unique_ptr to Qt here: adding the view to the layout makes it
        // a child of inner.
        layout->addWidget(content.release());
        layout->addSpacing(4);
        layout->addWidget(new TavrinFootnote(QString::fromStdString(loc("settings.footer.live")),
                                             QStringLiteral("checkmark.circle"), inner));
        // Spare height gathers below the footnote instead of spreading between the items.
        layout->addStretch();
        return std::unique_ptr<QWidget>(SettingsColumn::make(inner, false, nullptr));
    }
    std::unique_ptr<QWidget> optionsScroll(std::unique_ptr<QWidget> content) {
        return std::unique_ptr<QWidget>(SettingsColumn::make(content.release(), true, nullptr));
    }

    // Builds the selected tab's view and wraps it as the tab's frame asks. Each call gives a new
    // widget that belongs to the caller.
    std::unique_ptr<QWidget> content() {
        const auto& hub = deps.page;
        if (hub.tabs.empty()) {
            return slot("mainWindow.tab.options");
        }
        const std::size_t index = hub.selectedTab ? hub.selectedTab() : 0;
        // An index past the end falls back to the first tab: with two tabs, index 5 shows tab 0.
        // The list is known not to be empty at this point.
        const auto& tab = hub.tabs[index < hub.tabs.size() ? index : 0];
        switch (tab.frame) {
        case TavrinHubPage::Tab::Frame::bare:
            return built(tab);
        case TavrinHubPage::Tab::Frame::moduleSettings:
            return moduleSettings(built(tab));
        case TavrinHubPage::Tab::Frame::optionsColumn:
            return optionsScroll(built(tab));
        }
        return built(tab);
    }

    void showContent() {
        if (page.content_ != nullptr) {
            column->removeWidget(page.content_);
            page.content_->hide();
            // Deletion waits for the event loop, because the switch may have been started from
            // inside the old view, which must outlive the call. Until then it is hidden and out of
            // the layout.
            page.content_->deleteLater();
        }
        auto view = content();
        page.content_ = view.release();
        page.content_->setParent(&page);
        column->addWidget(page.content_, 1);
        // setParent leaves a widget hidden, so the new view has to be shown explicitly.
        page.content_->show();
    }

    // Brings the header in line with the registry. The icon and the hint are refreshed on every
    // call, the chips only when their labels have changed.
    void refreshRegistry() {
        icon->setLive(deps.registry.isActive(module));
        // The negative inset lets the highlight reach 6 points past the button's sides and 3 past
        // its top and bottom.
        introHint(page.replay_, deps.registry.needsIntro(module), -6);
        auto labels = HubSurfaces::labels(module, deps.registry);
        if (labels == shownLabels) {
            return;
        }
        shownLabels = labels;
        for (auto* chip : chips) {
            chip->deleteLater();
        }
        // The old chips still exist until the event loop deletes them; dropping them from the list
        // now keeps fitSurfaces from counting their widths.
        chips.clear();
        auto* row = static_cast<QHBoxLayout*>(surfacesRow->layout());
        for (const auto& label : labels) {
            auto* chip = new SurfaceChip(QString::fromStdString(label), surfacesRow);
            chip->setTheme(ViewEnvironment::theme(&page));
            // The last item in the row is the stretch, so inserting at count - 1 keeps the chips
            // in label order ahead of it. With only the title and the stretch there, the first
            // chip goes to index 1 and the second to index 2.
            row->insertWidget(row->count() - 1, chip);
            chips.push_back(chip);
        }
        fitSurfaces();
    }

    // The label before the chips goes first when the line runs out of room.
    void fitSurfaces() {
        if (surfacesTitle == nullptr || surfacesRow == nullptr) {
            return;
        }
        int chipsWidth = 0;
        for (auto* chip : chips) {
            chipsWidth += chip->sizeHint().width() + 6;
        }
        const int room = surfacesRow->width();
        // The row has no width before its first layout, and the title then counts as fitting.
        // Otherwise, a title of 60 and chips of 50 and 70 need 60 + 6 + 56 + 76 = 198 points: a
        // row of 198 shows the title, one of 197 hides it. The natural width is used so that
        // hiding the title does not alter the sum.
        const bool fits = room <= 0 || surfacesTitle->naturalWidth() + 6 + chipsWidth <= room;
        surfacesTitle->setVisible(fits);
    }

    void applyTheme() {
        const TavrinTheme theme = ViewEnvironment::theme(&page);
        name->setColor(theme.textPrimary());
        // Under increased contrast the label moves up from the tertiary to the secondary text
        // colour.
        surfacesTitle->setColor(theme.increaseContrast ? theme.textSecondary() : theme.textTertiary());
        for (auto* chip : chips) {
            chip->setTheme(theme);
        }
        // The line under the bar is drawn by the page itself, so a theme change needs a repaint of
        // the page too.
        page.update();
    }
};

HubModulePage::HubModulePage(Dependencies dependencies, Section section, QWidget* parent)
    : QWidget(parent), impl_(std::make_unique<Impl>(*this, std::move(dependencies))), section_(section) {
    setAttribute(Qt::WA_TranslucentBackground);
    const auto module = TavrinWindowState::module(section);
    if (!module) {
        // Leaves the page without a bar, column or content; paintEvent and fitSurfaces check for
        // that.
        return;
    }
    impl_->module = *module;
    const auto manifest = TavrinModuleManifest::manifest(*module);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    impl_->column = column;

    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("modulePageBar"));
    auto* bar = new QHBoxLayout(bar_);
    bar->setContentsMargins(28, 12, 28, 12);
    bar->setSpacing(12);
    impl_->icon = new TavrinModuleIcon(QString::fromStdString(manifest.symbol),
                                       impl_->deps.registry.isActive(*module), 32, bar_);
    bar->addWidget(impl_->icon);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(3);
    auto* nameRow = new QHBoxLayout();
    nameRow->setSpacing(8);
    impl_->name = new PlainTextBlock(QString::fromStdString(loc(manifest.nameKey)), TavrinTextStyle::headline,
                                     {}, bar_);
    nameRow->addWidget(impl_->name);
    nameRow->addWidget(new TavrinBadge(QString::fromStdString(loc("hub.status.active")),
                                       TavrinBadge::Kind::success, std::nullopt, bar_));
    nameRow->addStretch();
    texts->addLayout(nameRow);
    impl_->surfacesRow = new QWidget(bar_);
    auto* surfaces = new QHBoxLayout(impl_->surfacesRow);
    surfaces->setContentsMargins(0, 0, 0, 0);
    surfaces->setSpacing(6);
    impl_->surfacesTitle = new PlainTextBlock(QString::fromStdString(loc("hub.surfaces.title")),
                                              TavrinTextStyle::callout, {}, impl_->surfacesRow);
    surfaces->addWidget(impl_->surfacesTitle);
    surfaces->addStretch();
    impl_->surfacesRow->setMinimumWidth(0);
    // The line learns its room only once laid out: it chooses its arrangement then.
    impl_->surfacesRow->installEventFilter(this);
    // The ignored width keeps a long row of chips from forcing the page wider. The row gets
    // whatever is left, and fitSurfaces measures against that.
    impl_->surfacesRow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(impl_->surfacesRow);
    bar->addLayout(texts, 1);
    bar->addSpacing(12);

    tabs_ = impl_->tabs();
    tabs_->setParent(bar_);
    bar->addWidget(tabs_);

    const auto id = *module;
    auto& intro = impl_->deps.intro;
    replay_ = new TavrinTextButton(
        QString::fromStdString(loc("hub.intro.again")), false,
        [&intro, id] { HubModuleDetailRules::replayIntro(id, intro); }, bar_);
    bar->addWidget(replay_);
    column->addWidget(bar_);
    // The line under the bar is painted; this keeps its room.
    column->addSpacing(1);

    // Comes after the icon, the surfaces row and the replay button exist, because refreshRegistry
    // uses all three.
    impl_->subscriptions.add(impl_->deps.registry.layoutPublisher().subscribe(
        [this](const TavrinModuleLayout&) { impl_->refreshRegistry(); }));
    impl_->applyTheme();
    impl_->environment =
        ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { impl_->applyTheme(); });
    // Runs after the bar and its one-point gap are in the column, so the view lands beneath them.
    impl_->showContent();
}

// Defined here because Impl is only declared in the header, and unique_ptr needs the complete type
// to delete it.
HubModulePage::~HubModulePage() = default;

std::vector<QString> HubModulePage::surfaceTexts() const {
    std::vector<QString> texts;
    for (auto* chip : impl_->chips) {
        texts.push_back(chip->text());
    }
    return texts;
}

bool HubModulePage::showsSurfacesTitle() const {
    // isHidden reads the title's own flag, so the answer holds even while the page itself is not
    // on screen.
    return impl_->surfacesTitle != nullptr && !impl_->surfacesTitle->isHidden();
}

void HubModulePage::paintEvent(QPaintEvent* /*event*/) {
    if (bar_ == nullptr) {
        return;
    }
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    // QRect's bottom() is the last row inside the bar: for a bar 56 high at the top it is 55, so
    // the line is drawn at 56, in the gap reserved for it.
    painter.fillRect(QRect(0, bar_->geometry().bottom() + 1, width(), 1),
                     toQColor(theme.increaseContrast ? theme.strongLine() : theme.hairline()));
}

bool HubModulePage::eventFilter(QObject* watched, QEvent* event) {
    // The row can change width while the page does not, for example when the tab control grows, so
    // its own resizes are watched. The event is only observed and goes on as usual.
    if (watched == impl_->surfacesRow && event->type() == QEvent::Resize) {
        impl_->fitSurfaces();
    }
    return QWidget::eventFilter(watched, event);
}

void HubModulePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    impl_->fitSurfaces();
}

#include "HubModulePage.moc"
