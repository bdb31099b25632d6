#pragma once

#include "Features/MainWindow/Connections/HubRegistryFixture.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/MainWindow/Views/Connections/HubConnectionRow.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"
#include "Support/ZodizServiceFakes.h"

#include <QApplication>
#include <QWidget>

#include <memory>

namespace tavrin::testing {

// What a connections view needs, over a registry of the given modules, in
// English, with a notch theme and a notice centre of its own.
struct ConnectionsStage {
    using M = TavrinModuleID;
    // The cleaner has no module object unless `registered` names it.
    explicit ConnectionsStage(std::initializer_list<M> active = {M::zodiz, M::tray, M::clipboard, M::monitor,
                                                                 M::cleaner, M::focus},
                              std::set<M> registered = {M::zodiz, M::tray, M::clipboard, M::monitor,
                                                        M::focus})
        : hub(active, std::move(registered)) {
        qtTestApp();
    }

    HubConnectionRow::Services services() { return {hub.registry, intro, zodizThemes, notices}; }

    // A host in `theme` at `size`, shown offscreen, holding `view`.
    std::unique_ptr<QWidget> host(QWidget* view, QSize size, const TavrinTheme& theme = TavrinTheme::dark()) {
        auto out = std::make_unique<QWidget>();
        ViewEnvironment::setTheme(out.get(), theme);
        ViewEnvironment::setIsWindow(out.get(), true);
        // The window's ground, so light text shows in the pictures.
        QPalette palette = out->palette();
        palette.setColor(QPalette::Window, toQColor(theme.window()));
        out->setPalette(palette);
        out->setAutoFillBackground(true);
        view->setParent(out.get());
        view->setGeometry(0, 0, size.width(), size.height());
        out->resize(size);
        out->show();
        QApplication::processEvents();
        return out;
    }

    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    AppTexts texts;
    HubRegistry hub;
    HubIntroPresenter intro;
    platform::Published<TavrinTheme> zodizThemes{TavrinTheme::dark()};
    FakeNoticeCenter notices;
};

} // namespace tavrin::testing
