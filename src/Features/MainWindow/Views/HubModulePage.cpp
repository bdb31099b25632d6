#include "Features/MainWindow/Views/HubModulePage.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/MainWindow/Gallery/HubModuleDetailRules.h"
#include "Features/MainWindow/HubSurfaces.h"
#include "Features/MainWindow/Views/HubSlotPage.h"
#include "Features/MainWindow/Views/ToolTabsPicker.h"
#include "Features/MainWindow/Views/Zodiz/HubZodizNowPage.h"
#include "Features/Onboarding/HubIntroPresenter.h"
#include "Features/Onboarding/Views/IntroHint.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinFootnote.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleIcon.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

using Section = TavrinWindowState::Section;

namespace {

constexpr int kMaxColumn = 1180;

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
        text_->setMinimumWidth(text_->naturalWidth() + 1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QString text() const { return text_->text(); }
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

// The column of a settings page: at most so wide, kept at the left.
QWidget* settingsColumn(QWidget* inner, bool showsIndicators, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(showsIndicators ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget();
    holder->setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(28, 28, 28, 28);
    inner->setMaximumWidth(kMaxColumn);
    row->addWidget(inner, 1, Qt::AlignTop);
    scroll->setWidget(holder);
    // The scroll area fills its page with the palette; the page's ground shows here.
    holder->setAutoFillBackground(false);
    return scroll;
}

} // namespace

class HubModulePage::Impl {
public:
    Impl(HubModulePage& page, Dependencies deps) : page(page), deps(std::move(deps)) {}

    HubModulePage& page;
    Dependencies deps;
    TavrinModuleID module = TavrinModuleID::zodiz;
    TavrinModuleIcon* icon = nullptr;
    PlainTextBlock* name = nullptr;
    PlainTextBlock* surfacesTitle = nullptr;
    QWidget* surfacesRow = nullptr;
    std::vector<SurfaceChip*> chips;
    std::vector<std::string> shownLabels;
    QVBoxLayout* column = nullptr;
    platform::SubscriptionSet subscriptions;
    platform::Subscription environment;

    template <class T>
    QWidget* segmented(platform::Published<T>& tab, std::vector<TavrinSegment<T>> segments) {
        auto* control = new TavrinSegmentedControl<T>(tab.get(), std::move(segments), false, false, true);
        control->setAccessibleName(QString::fromStdString(loc("mainWindow.tab.label")));
        control->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        control->setOnSelectionChange([&tab](const T& value) { tab.set(value); });
        subscriptions.add(tab.subscribeChanges([this, control](const T& value) {
            control->setSelection(value);
            showContent();
        }));
        return control;
    }

    QWidget* tabs() {
        auto& state = deps.state;
        using Z = TavrinWindowState::ZodizTab;
        using T = TavrinWindowState::TrayTab;
        using C = TavrinWindowState::ClipboardTab;
        using M = TavrinWindowState::MonitorTab;
        using K = TavrinWindowState::CleanerTab;
        const auto options = loc("mainWindow.tab.options");
        switch (module) {
        case TavrinModuleID::zodiz:
            return segmented<Z>(state.zodizTab(), {{Z::now, loc("hub.zodiz.tab.now")},
                                                   {Z::appearance, loc("hub.zodiz.tab.appearance")},
                                                   {Z::options, options}});
        case TavrinModuleID::tray:
            return segmented<T>(state.trayTab(),
                                {{T::files, loc("hub.tray.tab.files")}, {T::options, options}});
        case TavrinModuleID::clipboard:
            return segmented<C>(state.clipboardTab(), {{C::texts, loc("clipboard.tab.texts")},
                                                       {C::images, loc("clipboard.tab.images")},
                                                       {C::options, options}});
        case TavrinModuleID::monitor:
            return segmented<M>(state.monitorTab(),
                                {{M::live, loc("hub.monitor.tab.live")}, {M::options, options}});
        case TavrinModuleID::cleaner:
            return segmented<K>(state.cleanerTab(), {{K::clean, loc("mainWindow.tab.clean")},
                                                     {K::map, loc("diskMap.title")},
                                                     {K::uninstall, loc("mainWindow.section.uninstaller")},
                                                     {K::options, options}});
        case TavrinModuleID::focus: {
            auto& flag = state.focusShowsOptions();
            auto* picker = new ToolTabsPicker(flag.get(), QString::fromStdString(loc("mainWindow.tab.tasks")),
                                              [&flag](bool value) { flag.set(value); });
            subscriptions.add(flag.subscribeChanges([this, picker](const bool& value) {
                picker->setShowsOptions(value);
                showContent();
            }));
            return picker;
        }
        }
        return nullptr;
    }

    static std::unique_ptr<QWidget> slot(const std::string& titleKey) {
        return std::make_unique<HubSlotPage>(QString::fromStdString(loc(titleKey)));
    }
    static std::unique_ptr<QWidget> built(const HubModuleViews::Build& build, const std::string& titleKey) {
        if (build) {
            if (auto view = build()) {
                return view;
            }
        }
        return slot(titleKey);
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
        content->setMinimumHeight(280);
        layout->addWidget(content.release());
        layout->addSpacing(4);
        layout->addWidget(new TavrinFootnote(QString::fromStdString(loc("settings.footer.live")),
                                             QStringLiteral("checkmark.circle"), inner));
        layout->addStretch();
        return std::unique_ptr<QWidget>(settingsColumn(inner, false, nullptr));
    }
    std::unique_ptr<QWidget> optionsScroll(std::unique_ptr<QWidget> content) {
        return std::unique_ptr<QWidget>(settingsColumn(content.release(), true, nullptr));
    }

    std::unique_ptr<QWidget> content() {
        auto& state = deps.state;
        auto& views = deps.views;
        switch (module) {
        case TavrinModuleID::zodiz:
            switch (state.zodizTab().get()) {
            case TavrinWindowState::ZodizTab::now:
                if (views.zodizNow) {
                    return built(views.zodizNow, "hub.zodiz.tab.now");
                }
                return std::make_unique<HubZodizNowPage>(state, deps.themeResolver);
            case TavrinWindowState::ZodizTab::appearance:
                return moduleSettings(slot("hub.zodiz.tab.appearance"));
            case TavrinWindowState::ZodizTab::options:
                return moduleSettings(slot("mainWindow.tab.options"));
            }
            break;
        case TavrinModuleID::tray:
            if (state.trayTab().get() == TavrinWindowState::TrayTab::files) {
                return built(views.trayFiles, "hub.tray.tab.files");
            }
            return moduleSettings(slot("mainWindow.tab.options"));
        case TavrinModuleID::clipboard:
            switch (state.clipboardTab().get()) {
            case TavrinWindowState::ClipboardTab::texts:
                return built(views.clipboardTexts, "clipboard.tab.texts");
            case TavrinWindowState::ClipboardTab::images:
                return built(views.clipboardImages, "clipboard.tab.images");
            case TavrinWindowState::ClipboardTab::options:
                return moduleSettings(slot("mainWindow.tab.options"));
            }
            break;
        case TavrinModuleID::monitor:
            if (state.monitorTab().get() == TavrinWindowState::MonitorTab::live) {
                return built(views.monitorLive, "hub.monitor.tab.live");
            }
            return moduleSettings(slot("mainWindow.tab.options"));
        case TavrinModuleID::cleaner:
            switch (state.cleanerTab().get()) {
            case TavrinWindowState::CleanerTab::clean:
                return slot("mainWindow.tab.clean");
            case TavrinWindowState::CleanerTab::map:
                return slot("diskMap.title");
            case TavrinWindowState::CleanerTab::uninstall:
                return slot("mainWindow.section.uninstaller");
            case TavrinWindowState::CleanerTab::options:
                return slot("mainWindow.tab.options");
            }
            break;
        case TavrinModuleID::focus:
            if (state.focusShowsOptions().get()) {
                return optionsScroll(built(views.focusOptions, "mainWindow.tab.options"));
            }
            return built(views.focusMain, "mainWindow.tab.tasks");
        }
        return slot("mainWindow.tab.options");
    }

    void showContent() {
        if (page.content_ != nullptr) {
            column->removeWidget(page.content_);
            page.content_->hide();
            page.content_->deleteLater();
        }
        auto view = content();
        page.content_ = view.release();
        page.content_->setParent(&page);
        column->addWidget(page.content_, 1);
        page.content_->show();
    }

    void refreshRegistry() {
        icon->setLive(deps.registry.isActive(module));
        introHint(page.replay_, deps.registry.needsIntro(module), -6);
        auto labels = HubSurfaces::labels(module, deps.registry);
        if (labels == shownLabels) {
            return;
        }
        shownLabels = labels;
        for (auto* chip : chips) {
            chip->deleteLater();
        }
        chips.clear();
        auto* row = static_cast<QHBoxLayout*>(surfacesRow->layout());
        for (const auto& label : labels) {
            auto* chip = new SurfaceChip(QString::fromStdString(label), surfacesRow);
            chip->setTheme(ViewEnvironment::theme(&page));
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
        const bool fits = room <= 0 || surfacesTitle->naturalWidth() + 6 + chipsWidth <= room;
        surfacesTitle->setVisible(fits);
    }

    void applyTheme() {
        const TavrinTheme theme = ViewEnvironment::theme(&page);
        name->setColor(theme.textPrimary());
        surfacesTitle->setColor(theme.increaseContrast ? theme.textSecondary() : theme.textTertiary());
        for (auto* chip : chips) {
            chip->setTheme(theme);
        }
        page.update();
    }
};

HubModulePage::HubModulePage(Dependencies dependencies, Section section, QWidget* parent)
    : QWidget(parent), impl_(std::make_unique<Impl>(*this, std::move(dependencies))), section_(section) {
    setAttribute(Qt::WA_TranslucentBackground);
    const auto module = TavrinWindowState::module(section);
    if (!module) {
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

    impl_->subscriptions.add(impl_->deps.registry.layoutPublisher().subscribe(
        [this](const TavrinModuleLayout&) { impl_->refreshRegistry(); }));
    impl_->applyTheme();
    impl_->environment =
        ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { impl_->applyTheme(); });
    impl_->showContent();
}

HubModulePage::~HubModulePage() = default;

std::vector<QString> HubModulePage::surfaceTexts() const {
    std::vector<QString> texts;
    for (auto* chip : impl_->chips) {
        texts.push_back(chip->text());
    }
    return texts;
}

bool HubModulePage::showsSurfacesTitle() const {
    return impl_->surfacesTitle != nullptr && !impl_->surfacesTitle->isHidden();
}

void HubModulePage::paintEvent(QPaintEvent* /*event*/) {
    if (bar_ == nullptr) {
        return;
    }
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.fillRect(QRect(0, bar_->geometry().bottom() + 1, width(), 1),
                     toQColor(theme.increaseContrast ? theme.strongLine() : theme.hairline()));
}

bool HubModulePage::eventFilter(QObject* watched, QEvent* event) {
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
