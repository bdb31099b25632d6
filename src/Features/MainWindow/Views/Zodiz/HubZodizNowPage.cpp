#include "Features/MainWindow/Views/Zodiz/HubZodizNowPage.h"

#include "Core/Modules/TavrinCore.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Features/MainWindow/Views/Zodiz/HubZodizPagesCard.h"
#include "Features/MainWindow/Views/Zodiz/HubZodizPreviewCard.h"
#include "Features/MainWindow/Zodiz/HubZodizNowRules.h"
#include "Features/Zodiz/Hub/Views/ZodizNowPlayingHero.h"
#include "Features/Zodiz/Music/Services/AudioMediaService.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinAccentWash.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"

#include <QBoxLayout>
#include <QScrollArea>

namespace {

HubZodizNowPage::Services sharedServices() {
    TavrinCore& core = TavrinCore::shared();
    return {AudioMediaService::shared(), core.context(), core.registry(), SettingsManager::shared(),
            HubIntroPresenter::shared().module()};
}

constexpr int washHeight = 380;

} // namespace

HubZodizNowPage::HubZodizNowPage(TavrinWindowState& state, TavrinThemeResolver& resolver, QWidget* parent)
    : HubZodizNowPage(state, resolver, sharedServices(), parent) {}

HubZodizNowPage::HubZodizNowPage(TavrinWindowState& state, TavrinThemeResolver& resolver,
                                 const Services& services, QWidget* parent)
    : QWidget(parent), state_(state), resolver_(resolver) {
    setAttribute(Qt::WA_TranslucentBackground);

    // Beneath the scroll area, so the content scrolls over it.
    wash_ = new TavrinAccentWash(washHeight, this);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setAttribute(Qt::WA_TranslucentBackground);

    auto* content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(static_cast<int>(HubZodizNowRules::sidePadding), 22,
                              static_cast<int>(HubZodizNowRules::sidePadding), 24);
    outer->setSpacing(0);
    columns_ = new QBoxLayout(QBoxLayout::TopToBottom);
    columns_->setSpacing(static_cast<int>(HubZodizNowRules::columnSpacing));
    outer->addLayout(columns_);
    outer->addStretch(1);

    mainColumn_ = new QWidget(content);
    auto* main = new QVBoxLayout(mainColumn_);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(16);
    hero_ = new ZodizNowPlayingHero(services.audio, services.context, resolver_.zodizThemePublisher(),
                                    mainColumn_);
    pagesCard_ =
        new HubZodizPagesCard(services.registry, services.settingsManager, services.introModule, mainColumn_);
    main->addWidget(hero_);
    main->addWidget(pagesCard_);

    sideColumn_ = new QWidget(content);
    auto* side = new QVBoxLayout(sideColumn_);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(16);
    previewCard_ = new HubZodizPreviewCard(
        services.audio, services.context, services.settingsManager, services.registry,
        [this] { state_.zodizTab().set(TavrinWindowState::ZodizTab::appearance); }, sideColumn_);
    side->addWidget(previewCard_);

    columns_->addWidget(mainColumn_, 1);
    columns_->addWidget(sideColumn_, 0);
    setClearScrollContent(*scroll_, content);

    zodizTheme_ = resolver_.zodizThemePublisher().subscribeChanges([this](const auto&) { applyWashTheme(); });
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyWashTheme();
        }
    });
    applyWashTheme();
    arrange();
}

HubZodizNowPage::~HubZodizNowPage() {
    zodizTheme_.cancel();
    environment_.cancel();
}

void HubZodizNowPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    wash_->setGeometry(0, 0, width(), washHeight);
    scroll_->setGeometry(rect());
    arrange();
}

void HubZodizNowPage::arrange() {
    const auto side = HubZodizNowRules::sideColumnWidth(width());
    twoColumns_ = side.has_value();
    if (twoColumns_) {
        columns_->setDirection(QBoxLayout::LeftToRight);
        columns_->setAlignment(mainColumn_, Qt::AlignTop);
        columns_->setAlignment(sideColumn_, Qt::AlignTop);
        sideColumn_->setFixedWidth(static_cast<int>(*side));
    } else {
        columns_->setDirection(QBoxLayout::TopToBottom);
        columns_->setAlignment(mainColumn_, {});
        columns_->setAlignment(sideColumn_, {});
        sideColumn_->setMinimumWidth(0);
        sideColumn_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void HubZodizNowPage::applyWashTheme() {
    // The wash takes the notch's accent pair over the window's theme; the
    // cards keep the window's accent.
    const TavrinTheme window = ViewEnvironment::theme(this);
    const TavrinTheme& zodiz = resolver_.zodizTheme();
    ViewEnvironment::setTheme(wash_, window.withAccent(zodiz.accentVivid, zodiz.accentVividEnd));
}
