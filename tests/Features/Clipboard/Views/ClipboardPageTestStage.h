#pragma once

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakePasteboard.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QAccessible>
#include <QApplication>
#include <QStringList>
#include <QWidget>
#include <functional>

// What the clipboard page's view tests share: the Qt application, English
// texts, a manual clock that the views read the time from, a service over an
// in-memory clipboard in a temporary folder, the boot-time timers the page's
// toast waits on, and the hub's window state.
namespace clipboardviewtest {

struct ClipboardPageStage {
    QApplication& app = tavrin::testing::qtTestApp();
    tavrin::testing::AppTexts texts{"en"};
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    platform::testing::FakePasteboard pasteboard;
    platform::testing::FakeBackground background{true};
    platform::testing::FakeBootTimeScheduler bootTimers;
    tavrin::testing::TempDir folder;
    ClipboardMonitorService clipboard{
        ClipboardMonitorService::Dependencies{pasteboard, loop, clock, background, bootTimers, nullptr,
                                              folder / "clipboard_history.json", nullptr}};
    TavrinWindowState windowState;
    Installation windowStateInstalled = TavrinWindowState::install(windowState);

    // Runs what the views posted to the event loop.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, 0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
};

// What a screen reader reads walking down from `widget`: the name of every
// element it reaches, in order, passing over hidden ones.
inline QStringList readAloud(QWidget* widget) {
    QStringList names;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (node == nullptr || node->state().invisible) {
            return;
        }
        if (const QString name = node->text(QAccessible::Name); !name.isEmpty()) {
            names << name;
        }
        for (int i = 0; i < node->childCount(); ++i) {
            walk(node->child(i));
        }
    };
    walk(QAccessible::queryAccessibleInterface(widget));
    return names;
}

} // namespace clipboardviewtest
