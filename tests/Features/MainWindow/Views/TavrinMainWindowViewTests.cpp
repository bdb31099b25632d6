/*
 * Drives the whole main window over fakes: its layout, sidebar, file drops, intros, module pages,
 * connections and notices about failed saves. The MainWindowViewTest fixture owns the window
 * state, registry and services, and make() wires them into a new view. A test picks modules, calls
 * make(), acts through the state, the registry or input events, calls settle(), and then reads the
 * displayed page, the rows or the stored records. Time has two sources: settle() moves the run
 * loop, while boot.advance() moves the timers that end notices.
 */
#include "Features/MainWindow/Views/TavrinMainWindowView.h"

#include "App/TavrinModules.h"
#include "Core/SystemServices/QuickLookService.h"
#include "Platform/NoQuickLook.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/TavrinConnectionID.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Core/SystemServices/GlobalShortcutService.h"
#include "Core/SystemServices/StoreHealthService.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/MainWindow/HubTestRegistry.h"
#include "Features/MainWindow/HubWindowRules.h"
#include "Features/MainWindow/Views/Connections/HubConnectionRow.h"
#include "Features/MainWindow/Views/Connections/HubConnectionsView.h"
#include "Features/MainWindow/Views/HubIntroScene.h"
#include "Features/MainWindow/Views/HubIntroSheet.h"
#include "Features/MainWindow/Views/HubIntroStepDot.h"
#include "Features/MainWindow/Views/HubModulePage.h"
#include "Features/MainWindow/Views/HubSlotPage.h"
#include "Features/MainWindow/Views/HubTrayDropZone.h"
#include "Features/MainWindow/Views/IntroHint.h"
#include "Features/MainWindow/Views/ToolTabsPicker.h"
#include "Features/Monitor/ViewModels/MonitorPageServices.h"
#include "Features/Monitor/Views/MonitorWindowView.h"
#include "Features/Settings/Views/Sections/ZodizModuleSettingsSection.h"
#include "Features/Settings/Views/SettingsViewChecks.h"
#include "Features/Settings/Views/ZodizModuleVisibilityCard.h"
#include "Features/Tray/Hub/TrayShelfStage.h"
#include "Features/Tray/Hub/TrayText.h"
#include "Platform/Files.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakeHotKeyRegistry.h"
#include "Platform/Testing/FakeSystemAppearance.h"
#include "Platform/Testing/LogCapture.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinFootnote.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControlView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarRow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToast.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowToast.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Shared/Utilities/FileURL.h"
#include "Support/InMemorySettings.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"
#include "Support/ZodizServiceFakes.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <QUrl>

#include <fstream>

#include <gtest/gtest.h>

using namespace tavrin::testing;
using M = TavrinModuleID;
using S = TavrinWindowState::Section;

namespace {

// The modules make() turns on when a test has picked none. The cleaner is left out; the test that
// needs it asks for it through useModules with registersCleaner set.
const std::initializer_list<M> kAppModules{M::zodiz, M::tray, M::clipboard, M::monitor, M::focus};

// A stand-in for a module's own window view, named so a test can find it.
std::function<std::unique_ptr<QWidget>()> standIn(const char* name) {
    // The builder keeps the pointer, not a copy of the text, so the name has to outlive it. String
    // literals do.
    return [name] {
        auto view = std::make_unique<QLabel>(QString::fromLatin1(name));
        // The same name is the label's text, seen in saved pictures, and the object name that
        // findChild looks for.
        view->setObjectName(QString::fromLatin1(name));
        return std::unique_ptr<QWidget>(std::move(view));
    };
}

// The stand-ins, by the title of the tab they stand in for.
const std::map<std::string, const char*> kStandIns{
    {"hub.zodiz.tab.now", "zodizNow"},         {"hub.tray.tab.files", "trayFiles"},
    {"clipboard.tab.texts", "clipboardTexts"}, {"clipboard.tab.images", "clipboardImages"},
    {"mainWindow.tab.tasks", "focusMain"},     {"mainWindow.tab.options", "focusOptions"},
};

// The base supplies the loop, the clock, the shelf and the temporary folder. Being a base, it is
// built before the members below that take the loop, and destroyed after them.
class MainWindowViewTest : public ::testing::Test, protected trayhubtest::TrayShelfStage {
protected:
    // No member holds a widget at construction, so the application is made in time for the first
    // view.
    MainWindowViewTest() { qtTestApp(); }

    void useModules(std::initializer_list<M> active, bool registersCleaner = false) {
        // The view was built on hub->registry, so it has to go before the hub that owns the
        // registry is replaced.
        view.reset();
        hub = std::make_unique<HubTestRegistry>(active, registersCleaner);
    }

    // Builds and shows a new window over the fixture's current state. The new view is complete
    // before the assignment destroys the former one, so for a moment both exist, and a reference
    // from an earlier call is dead afterwards. What a test changes in storeHealth or shortcut must
    // be set before this call.
    TavrinMainWindowView& make() {
        if (!hub) {
            useModules(kAppModules);
        }
        view = std::make_unique<TavrinMainWindowView>(TavrinMainWindowView::Dependencies{
            .state = state,
            .themeResolver = themes,
            .registry = hub->registry,
            .intro = intro,
            .appName = "Tavrin",
            .appVersion = "2.4.1",
            .monitor = monitor.monitor,
            .shelf = *shelf,
            .runLoop = loop,
            .bootTimers = boot,
            .open =
                [this](S section) {
                    // Written down before the section changes, so a test can tell a section the
                    // view asked to open from one it set itself through the state.
                    opened.push_back(section);
                    state.section().set(section);
                },
            .activate = [this] { ++activations; },
            .modulePages = [this](M id) { return modulePage(id); },
            // The home page reads services the application installs; a
            // stand-in keeps this window's own behaviour in view.
            .pageOverride = [this](S section) -> std::unique_ptr<QWidget> {
                // The connections page is the real one over the fake notice centre. Home gets a
                // named label, and null for any other section leaves the page to the window.
                if (section == S::connections) {
                    return std::make_unique<HubConnectionsView>(HubConnectionRow::Services{
                        hub->registry, intro, themes.zodizThemePublisher(), notices});
                }
                return section == S::home ? standIn("home")() : nullptr;
            },
            .storeHealth = storeHealth,
            .settings = shortcut != nullptr ? &settings : nullptr,
            .shortcut = shortcut,
        });
        // The positions and sizes the tests expect are worked out from 1080 by 680.
        view->resize(1080, 680);
        view->show();
        settle();
        return *view;
    }

    // The module's own page, as its descriptor gives it, with each view it
    // builds stood in for: the tabs, their titles, frames and choice are the
    // module's; the monitor's live tab is its real page over fakes.
    std::optional<TavrinHubPage> modulePage(M id) {
        // A module without a descriptor has no page to offer, and the caller gets an empty
        // optional.
        const auto* module = TavrinModules::descriptor(id);
        if (module == nullptr) {
            return std::nullopt;
        }
        auto page = module->hubPage({.registry = hub->registry,
                                     .settings = settings,
                                     .quickLook = quickLook,
                                     .bootTimers = boot,
                                     .workspace = monitor.workspace});
        for (auto& tab : page.tabs) {
            // The notch page options are the real section over these fakes.
            if (!tab.build || (id != M::focus && tab.titleKey == "mainWindow.tab.options")) {
                // A tab without a builder is left so, and the window shows a slot page for it.
                // Options tabs keep their real builder except on the focus page, whose options tab
                // shares the same title key and is replaced through kStandIns.
                continue;
            }
            if (id == M::monitor) {
                tab.build = [this] {
                    return TavrinWidgetView::make(std::make_unique<MonitorWindowView>(
                        monitor.monitor, monitor.sensors, &hub->registry, &monitor.workspace));
                };
            } else if (const auto name = kStandIns.find(tab.titleKey); name != kStandIns.end()) {
                // The factory is stored inside the builder, so a tab that is built again gets a
                // new widget.
                tab.build = [make = standIn(name->second)] { return TavrinWidgetView::make(make()); };
            }
        }
        return page;
    }

    // None: the hub is built without the store health service.
    StoreHealthService* storeHealth = nullptr;
    // Null leaves both the shortcut service and the settings out of the view's dependencies;
    // make() passes the two together.
    GlobalShortcutServiceProtocol* shortcut = nullptr;

    // Runs what is due and lets colour fades finish.
    void settle() {
        // The order matters. Timers due within a second run first, then two rounds of events,
        // since handling the first can post more. Objects given to deleteLater need the explicit
        // DeferredDelete pass, because processEvents outside a running event loop leaves them
        // alive, and tests that count children would still find them.
        loop.advance(1);
        QApplication::processEvents();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::vector<S> rowSections() const {
        std::vector<S> sections;
        for (const auto& [section, row] : view->sidebarRows()) {
            sections.push_back(section);
        }
        return sections;
    }
    // Null when the section has no row, which is how a test sees that a module has left the
    // sidebar. The cast is unchecked and relies on the view listing TavrinSidebarRow widgets.
    TavrinSidebarRow* row(S section) const {
        for (const auto& [candidate, row] : view->sidebarRows()) {
            if (candidate == section) {
                return static_cast<TavrinSidebarRow*>(row);
            }
        }
        return nullptr;
    }
    void click(QWidget* widget) {
        // A failed ASSERT in a helper returns from the helper alone: the failure is recorded, the
        // click is skipped and the test carries on.
        ASSERT_NE(widget, nullptr);
        clickAt(widget, QPointF(widget->width() / 2.0, widget->height() / 2.0));
    }
    void chooseSegment(TavrinSegmentedControlView* control, std::size_t index) {
        ASSERT_NE(control, nullptr);
        // Presses the button from code, so it needs no position on screen.
        control->segmentButton(index)->click();
        settle();
    }
    // Sends press and release straight to the given widget, without asking which widget lies at
    // that point. The release says that no button is still held, as Qt reports it for a
    // single-button click.
    void clickAt(QWidget* widget, QPointF at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
        settle();
    }
    // Tells whether anyone took the key. Qt passes a key press the target ignores on to its
    // parents, so false means it went through unused.
    bool key(QWidget* target, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        settle();
        return press.isAccepted();
    }
    std::unique_ptr<QMimeData> filesData(const std::vector<std::filesystem::path>& paths) const {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const auto& path : paths) {
            // Local file URLs, the form in which a file manager hands over dragged files.
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path.string())));
        }
        data->setUrls(urls);
        return data;
    }
    // The appearance comes from the settings and the contrast from the desktop, and the resolver
    // combines them. Contrast is written on each call, so an earlier high-contrast case does not
    // carry over.
    void setTheme(const char* appearance, bool contrast = false) {
        settings.edit([appearance](TavrinSettings& s) { s.zodizTheme = appearance; });
        desktop.setIncreaseContrast(contrast);
        settle();
    }
    template <class T> std::vector<QString> textsOf(QWidget* root) const {
        std::vector<QString> texts;
        for (auto* block : root->findChildren<T*>()) {
            // Asks whether the block would show if root did. Texts on hidden parts are left out,
            // and root itself need not be on screen.
            if (block->isVisibleTo(root)) {
                texts.push_back(block->text());
            }
        }
        return texts;
    }
    static bool hasText(const std::vector<QString>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), QString::fromStdString(text)) != texts.end();
    }

    // Declaration order is part of the set-up: the resolver needs the settings, the desktop and
    // the loop, and the quick look service needs its panel. The view comes last so that it is
    // destroyed first, while the things it was built on still exist.
    InMemorySettings settings;
    platform::testing::FakeSystemAppearance desktop;
    Installation timing = ViewTiming::install(loop, clock);
    TavrinThemeResolver themes{settings, desktop, loop};
    MonitorPageServices monitor;
    std::unique_ptr<HubTestRegistry> hub;
    TavrinWindowState state;
    Installation stateShared = TavrinWindowState::install(state);
    platform::NoQuickLook quickLookPanel;
    QuickLookService quickLook{quickLookPanel, loop};
    HubIntroPresenter intro;
    platform::testing::FakeBootTimeScheduler boot;
    FakeNoticeCenter notices;
    // The sections the view asked for through its open callback, in order. A test may clear it
    // between two actions.
    std::vector<S> opened;
    int activations = 0;
    std::unique_ptr<TavrinMainWindowView> view;
};

// Saves a picture as TavrinMainWindowView-<style>-<appearance>.png.
QString save(const QImage& image, const char* style, const char* appearance) {
    return saveViewImage(image, QStringLiteral("TavrinMainWindowView"), QString::fromLatin1(style),
                         QString::fromLatin1(appearance));
}

// The colour a 1-px line of `line` shows over `ground`.
QColor over(const TavrinRGB& ground, const TavrinRGB& line) {
    // Line colours can be translucent, so the expected pixel is blended by the painter on a
    // one-pixel image instead of being worked out by hand. That way it goes through Qt's own
    // blending, as the window's lines do.
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(toQColor(ground));
    QPainter painter(&image);
    painter.fillRect(0, 0, 1, 1, toQColor(line));
    painter.end();
    return image.pixelColor(0, 0);
}

} // namespace

TEST_F(MainWindowViewTest, TheBrandBarAndTheSidebarSitAboveAndBesideThePageBehindOnePixelLines) {
    struct Case {
        const char* appearance;
        bool contrast;
    };
    for (const auto& c : {Case{"dark", false}, Case{"light", false}, Case{"dark", true}}) {
        // Comes before make(), so the window is built in this appearance from the start.
        setTheme(c.appearance, c.contrast);
        make();
        const auto image = renderWidget(*view, {1080, 680});
        const TavrinTheme theme = themes.theme();
        // Increased contrast swaps the faint hairline for the strong line, and the pixel checks
        // have to follow.
        const auto line = theme.increaseContrast ? theme.strongLine() : theme.hairline();
        EXPECT_EQ(view->titleBar()->geometry(), QRect(0, 0, 1080, 44)) << c.appearance;
        // The bar takes rows 0 to 43 and its line row 44, so what lies below starts at 45 and is
        // 680 - 45 = 635 high. The sidebar is 224 wide with its line in column 224, so the page
        // starts at 225 and is 855 wide.
        EXPECT_EQ(view->sidebar()->geometry(), QRect(0, 45, 224, 635)) << c.appearance;
        EXPECT_EQ(view->page()->geometry(), QRect(225, 45, 855, 635)) << c.appearance;
        EXPECT_TRUE(colorsClose(colorAt(image, {600, 44}), over(theme.window(), line), 3)) << c.appearance;
        EXPECT_TRUE(colorsClose(colorAt(image, {224, 600}), over(theme.window(), line), 3)) << c.appearance;
        // One pixel before each line the plain window ground must still show, which proves that
        // the line is no thicker on that side.
        EXPECT_TRUE(colorsClose(colorAt(image, {900, 43}), toQColor(theme.window()), 3)) << c.appearance;
        EXPECT_TRUE(colorsClose(colorAt(image, {223, 660}), toQColor(theme.window()), 3)) << c.appearance;
    }
    const auto bar = textsOf<PlainTextBlock>(view->titleBar());
    EXPECT_TRUE(hasText(bar, "Tavrin"));
    // The view adds the v itself; the dependencies carried just 2.4.1.
    EXPECT_EQ(view->titleBar()->findChild<TavrinBadge*>()->text(), QStringLiteral("v2.4.1"));
}

TEST_F(MainWindowViewTest, TheSidebarListsHomeTheActiveModulesThenManageAndSettings) {
    // Has to exist before the window is built and drawn, so that complaints about symbols from
    // either step are caught.
    platform::testing::LogCapture logs;
    make();
    renderWidget(*view, {1080, 680});
    for (const auto& [section, widget] : view->sidebarRows()) {
        EXPECT_TRUE(SymbolImage::isKnown(row(section)->systemImage().toStdString()))
            << row(section)->systemImage().toStdString();
    }
    EXPECT_EQ(logs.countContaining("Símbolo desconocido"), 0U);
    // Eleven rows: home, the five active modules, two to manage and three for settings.
    EXPECT_EQ(rowSections(),
              (std::vector<S>{S::home, S::zodiz, S::tray, S::clipboard, S::monitor, S::focus, S::connections,
                              S::gallery, S::general, S::appearance, S::about}));
    EXPECT_EQ(row(S::home)->title().toStdString(), "Home");
    EXPECT_EQ(row(S::tray)->title().toStdString(), loc(TavrinModuleManifest::manifest(M::tray).nameKey));
    EXPECT_EQ(textsOf<TavrinEyebrow>(view->sidebar()),
              (std::vector<QString>{QString::fromStdString(loc("hub.group.modules")),
                                    QString::fromStdString(loc("hub.group.manage")),
                                    QString::fromStdString(loc("mainWindow.group.settings"))}));

    // With no module active the group's heading has to go too, not just its rows.
    useModules({});
    make();
    EXPECT_EQ(rowSections(),
              (std::vector<S>{S::home, S::connections, S::gallery, S::general, S::appearance, S::about}));
    EXPECT_FALSE(hasText(textsOf<TavrinEyebrow>(view->sidebar()), loc("hub.group.modules")));
}

TEST_F(MainWindowViewTest, AClickedRowShowsItsPageAndOnlyItIsSelected) {
    make();
    auto* gallery = row(S::gallery);
    // Taken before the click, while home is selected and about is not. They serve as the two
    // reference looks that the rows are compared with after the selection moves.
    const auto unselected = row(S::about)->look();
    const auto selected = row(S::home)->look();
    click(gallery);
    EXPECT_EQ(state.section().get(), S::gallery);
    EXPECT_EQ(view->displayedSection(), S::gallery);
    EXPECT_TRUE(gallery->isSelected());
    EXPECT_FALSE(row(S::home)->isSelected());
    EXPECT_NE(selected, unselected) << "the selected row has its own colours";
    EXPECT_EQ(gallery->look(), selected);
    EXPECT_EQ(row(S::home)->look(), unselected);
    // A test window that isn't active has no focus widget, so null is accepted as well.
    EXPECT_TRUE(view->sidebar()->hasFocus() || QApplication::focusWidget() == nullptr);
    // Rows stay: a row keeps its state while the page or the layout changes,
    // as long as the same modules are on.
    EXPECT_EQ(row(S::gallery), gallery);
    auto* tray = row(S::tray);
    // Both changes alter the registry's records but not which modules are on. The same row
    // pointers afterwards show that the sidebar was not rebuilt.
    hub->registry.setConnection(TavrinConnectionID::breakMusic, true);
    hub->registry.markIntroSeen(M::tray);
    settle();
    EXPECT_EQ(row(S::gallery), gallery);
    EXPECT_EQ(row(S::tray), tray);

    click(row(S::about));
    // The about section is given no page by the fixture, so it shows a slot page with its title
    // and the empty state.
    auto* slot = qobject_cast<HubSlotPage*>(view->page());
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->title().toStdString(), "About");
    EXPECT_EQ(slot->emptyState()->titleBlock()->text().toStdString(), loc("hub.slot.title"));
}

TEST_F(MainWindowViewTest, AModuleSwitchedOffUnderItsPageShowsHomeUntilItIsBack) {
    make();
    click(row(S::monitor));
    ASSERT_NE(qobject_cast<HubModulePage*>(view->page()), nullptr);
    // Switched off while its own page is open, the case in which the window has to fall back.
    hub->registry.setActive(M::monitor, false);
    settle();
    EXPECT_EQ(view->displayedSection(), S::home);
    // The fallback is in what is displayed, not in the state. The stored section stays at monitor,
    // so the window can return to it when the module comes back.
    EXPECT_EQ(state.section().get(), S::monitor);
    EXPECT_EQ(row(S::monitor), nullptr);
    EXPECT_TRUE(row(S::home)->isSelected());
    // The arrow starts from the row that is shown as selected, home, and not from the stored
    // monitor section, so one step down is zodiz.
    key(view->sidebar(), Qt::Key_Down);
    EXPECT_EQ(state.section().get(), S::zodiz);
    // The arrow key replaced the stored section, so it is put back by hand before the module
    // returns.
    state.section().set(S::monitor);
    hub->registry.setActive(M::monitor, true);
    settle();
    EXPECT_EQ(view->displayedSection(), S::monitor);
    EXPECT_TRUE(row(S::monitor)->isSelected());
}

TEST_F(MainWindowViewTest, TheArrowsWalkTheSidebarAndReturnAndSpacePassThrough) {
    make();
    auto* sidebar = view->sidebar();
    EXPECT_EQ(sidebar->focusPolicy(), Qt::StrongFocus);
    // One stop for the whole list: named, and telling the row it has chosen.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(sidebar);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name).toStdString(), loc("hub.sidebar.a11y"));
    // The rows take no focus, so the list's own description has to speak for the chosen row. It is
    // read again after Down to show that it follows the selection.
    EXPECT_EQ(spoken->text(QAccessible::Description), row(S::home)->spokenLabel());
    key(sidebar, Qt::Key_Down);
    EXPECT_EQ(spoken->text(QAccessible::Description), row(S::zodiz)->spokenLabel());
    for (auto& [section, row] : view->sidebarRows()) {
        // If rows took focus, Tab would stop at each of them instead of once at the list.
        EXPECT_EQ(row->focusPolicy(), Qt::NoFocus) << TavrinWindowState::rawValue(section);
    }
    EXPECT_TRUE(key(sidebar, Qt::Key_Up));
    EXPECT_EQ(state.section().get(), S::home);
    std::vector<S> walked{state.section().get()};
    // Ten presses lead from home to about, so the last two of the twelve push against the end.
    // Presses that change nothing are not recorded, and a jump back to the top would add an entry
    // and fail the comparison.
    for (int i = 0; i < 12; ++i) {
        key(sidebar, Qt::Key_Down);
        if (walked.back() != state.section().get()) {
            walked.push_back(state.section().get());
        }
    }
    EXPECT_EQ(walked, HubWindowRules::sidebarOrder(HubWindowRules::activeModules(hub->registry)));
    EXPECT_EQ(state.section().get(), S::about);
    // The sidebar leaves both keys alone, so another handler can still use them, and the chosen
    // section stays as it was.
    EXPECT_FALSE(key(sidebar, Qt::Key_Return));
    EXPECT_FALSE(key(sidebar, Qt::Key_Space));
    EXPECT_EQ(state.section().get(), S::about);
}

TEST_F(MainWindowViewTest, FilesDraggedOverTheWindowShowTheZoneExceptOverTheTray) {
    make();
    // The drag event holds a bare pointer to this data, so it is kept in a local that outlives the
    // event.
    const auto data = filesData({file("a.txt")});
    QDragEnterEvent enter(QPoint(500, 300), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &enter);
    settle();
    ASSERT_NE(view->dropZone(), nullptr);
    // The zone covers the whole window, so without this it would take the mouse from the page
    // beneath it.
    EXPECT_TRUE(view->dropZone()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(view->dropZone()->geometry(), view->rect());
    auto* zone = static_cast<HubTrayDropZone*>(view->dropZone());
    // The drawn frame lies one pixel further in than its 14-pixel margin. In a 1080 by 680 window
    // the margin leaves 14,14 with 1052 by 652, and the frame's aligned rect is 15,15 with 1050 by
    // 650.
    EXPECT_EQ(zone->frameRect().toAlignedRect().adjusted(-1, -1, 1, 1),
              view->rect().adjusted(14, 14, -14, -14));
    // Fading in stops an earlier fade of the zone and takes nothing else from it.
    EXPECT_TRUE(hasText(textsOf<PlainTextBlock>(zone), loc("hub.tray.drop.title")));
    save(renderWidget(*view, {1080, 680}), "home-dropzone", "dark");
    // The drag is still under way. The change of section alone has to take the zone away.
    state.section().set(S::tray);
    settle();
    EXPECT_EQ(view->dropZone(), nullptr);
    // dropZone() says what the view now counts as its zone; the search among the children shows
    // that the faded widget was deleted too.
    EXPECT_TRUE(view->findChildren<HubTrayDropZone*>().isEmpty()) << "faded out and gone";
    // Once the drag has left, going back home must not bring the zone back.
    QDragLeaveEvent leave;
    QApplication::sendEvent(view.get(), &leave);
    state.section().set(S::home);
    settle();
    EXPECT_EQ(view->dropZone(), nullptr);
}

TEST_F(MainWindowViewTest, ADropOpensTheTrayOnItsFilesAndSaysHowManyFor4Seconds) {
    make();
    // Gallery and the options tab are starting points the drop has to leave, so both the change of
    // section and the change of tab can be seen.
    state.section().set(S::gallery);
    state.trayTab().set(TavrinWindowState::TrayTab::options);
    // True means the drop was taken. The shelf answers later on the loop, so the results are read
    // after settle().
    ASSERT_TRUE(view->dropFiles(*filesData({file("a.txt")})));
    settle();
    EXPECT_EQ(opened, std::vector<S>{S::tray});
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(state.trayTab().get(), TavrinWindowState::TrayTab::files);
    EXPECT_EQ(names(), std::vector<std::string>{"a.txt"});
    ASSERT_TRUE(view->trayNotice());
    EXPECT_EQ(view->trayNotice()->text, TrayText::added(1));
    ASSERT_NE(view->noticeView(), nullptr);
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the edge, 22 pixels
    // above the window's bottom at 658.
    EXPECT_EQ(view->noticeView()->geometry().bottom() + 1, 680 - 22);
    EXPECT_NE(view->noticeView()->findChild<TavrinToast*>(), nullptr);
    EXPECT_TRUE(hasText(textsOf<PlainTextBlock>(view->noticeView()), TrayText::added(1)));
    // Notices age on the boot scheduler. The calls to settle() between the checks move the other
    // clock and take nothing off the four seconds.
    boot.advance(2);
    // A second drop 2 s later replaces the notice and keeps it 4 s of its own.
    ASSERT_TRUE(view->dropFiles(*filesData({file("b.txt"), file("c.txt")})));
    settle();
    ASSERT_TRUE(view->trayNotice());
    EXPECT_EQ(view->trayNotice()->text, TrayText::added(2));
    // The first one has faded out and gone; the second is at rest.
    EXPECT_EQ(view->findChildren<TavrinWindowToast*>().size(), 1);
    // No effect is left on the notice once its fade is over, so it is drawn directly again.
    EXPECT_EQ(view->noticeView()->graphicsEffect(), nullptr);
    // Now 5.9 s after the first drop but 3.9 s after the second. A timer left from the first
    // notice would already have removed this one; 0.2 s later the second has had its own four
    // seconds.
    boot.advance(3.9);
    EXPECT_TRUE(view->trayNotice());
    boot.advance(0.2);
    EXPECT_FALSE(view->trayNotice());
    // The view lets go of the notice at once, while its widget still fades. The child search after
    // settle() shows that the widget has gone as well.
    EXPECT_EQ(view->noticeView(), nullptr);
    settle();
    EXPECT_TRUE(view->findChildren<TavrinWindowToast*>().isEmpty());

    // Files the shelf holds already: the tray opens, with no notice.
    opened.clear();
    // The path from the first drop, already on the shelf. The drop is still accepted and opens the
    // tray, but there is nothing new to count.
    ASSERT_TRUE(view->dropFiles(*filesData({dir / "a.txt"})));
    settle();
    EXPECT_EQ(opened, std::vector<S>{S::tray});
    EXPECT_FALSE(view->trayNotice());
}

TEST_F(MainWindowViewTest, ADropIsRefusedWhileTheTrayIsOffAndOutlivesTheWindow) {
    useModules({M::zodiz});
    make();
    // The tray isn't among the active modules, so the drop is turned down at once: nothing opens
    // and the shelf stays empty.
    EXPECT_FALSE(view->dropFiles(*filesData({file("a.txt")})));
    settle();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(names().empty());

    // The window closes before the shelf answers: the tray still opens, and
    // the notice of the gone view is skipped.
    useModules(kAppModules);
    make();
    ASSERT_TRUE(view->dropFiles(*filesData({file("late.txt")})));
    // Destroyed between the drop and the shelf's answer. The open callback captures the fixture
    // rather than the view, so it can still record the tray and set the section.
    view.reset();
    settle();
    EXPECT_EQ(opened, std::vector<S>{S::tray});
    EXPECT_EQ(names(), std::vector<std::string>{"late.txt"});
}

TEST_F(MainWindowViewTest, AnIntroSheetCoversEverythingStepsByKeyAndClickAndCountsAsSeenWhenClosed) {
    useModules({M::zodiz, M::tray, M::clipboard, M::monitor, M::focus});
    make();
    view->show();
    view->activateWindow();
    // Qt gives keyboard focus to widgets of the active window, and the checks below go through
    // QApplication::focusWidget(), so activation has to be awaited first.
    ASSERT_TRUE(processEventsUntil([this] { return view->isActiveWindow(); }));
    intro.module().set(M::focus);
    settle();
    auto* sheet = qobject_cast<HubIntroSheet*>(view->introSheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->geometry(), view->rect());
    EXPECT_EQ(sheet->titleBlock()->text().toStdString(), loc("hub.intro.focus.1.title"));
    // Files over the window: the zone waits under an intro.
    const auto data = filesData({file("a.txt")});
    QDragEnterEvent enter(QPoint(500, 300), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &enter);
    settle();
    EXPECT_EQ(view->dropZone(), nullptr);

    // The sheet holds the keyboard: Tab and the arrows move nothing beneath it.
    const auto onSheet = [&] {
        // True when the sheet or something inside it has the focus; no focus at all counts as a
        // failure.
        auto* focus = QApplication::focusWidget();
        return focus != nullptr && (focus == sheet || sheet->isAncestorOf(focus));
    };
    ASSERT_TRUE(onSheet());
    const S before = state.section().get();
    for (const int pressed : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Down, Qt::Key_Up}) {
        // Goes to whichever widget has the focus at that moment, so a key that let the focus slip
        // out of the sheet is caught by the check that follows it.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(pressed));
        settle();
        EXPECT_TRUE(onSheet()) << pressed;
    }
    EXPECT_EQ(state.section().get(), before);
    EXPECT_EQ(sheet->step(), 0);

    // Return and Next go on, Back goes back, a dot jumps; a click inside the card closes nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(sheet->step(), 1);
    QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->step(), 2);
    EXPECT_EQ(sheet->titleBlock()->text().toStdString(), loc("hub.intro.focus.3.title"));
    QTest::mouseClick(sheet->backButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->step(), 1);
    QTest::mouseClick(sheet->dots()[0], Qt::LeftButton);
    EXPECT_EQ(sheet->step(), 0);
    // Two clicks at the card: one given to the card itself, one to the sheet at a point that the
    // card covers. Neither may be taken for a click on the backdrop.
    QTest::mouseClick(sheet->card(), Qt::LeftButton, Qt::NoModifier, QPoint(380, 420));
    QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, sheet->card()->geometry().center());
    settle();
    EXPECT_EQ(intro.currentModule(), M::focus);

    // Escape closes it: seen, saved once, the sidebar has the keys again.
    const int saves = hub->store->saveCount();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(intro.currentModule(), std::nullopt);
    EXPECT_EQ(view->introSheet(), nullptr);
    EXPECT_FALSE(hub->registry.needsIntro(M::focus));
    EXPECT_EQ(hub->store->saveCount(), saves + 1);

    // Every other way of closing counts the same.
    struct Case {
        // A label for failure messages. The backdrop case clicks at 10,10, outside the card; the
        // skip case uses the back button, which closes the sheet on the first step.
        const char* way;
        M module;
        std::function<void(HubIntroSheet&)> close;
    };
    const Case cases[] = {
        {"backdrop", M::tray,
         [](HubIntroSheet& s) { QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(10, 10)); }},
        {"close button", M::clipboard,
         [](HubIntroSheet& s) { QTest::mouseClick(s.closeButton(), Qt::LeftButton); }},
        {"skip", M::monitor, [](HubIntroSheet& s) { QTest::mouseClick(s.backButton(), Qt::LeftButton); }},
        {"get started", M::zodiz,
         [](HubIntroSheet& s) {
             QTest::mouseClick(s.nextButton(), Qt::LeftButton);
             QTest::mouseClick(s.nextButton(), Qt::LeftButton);
             // Two clicks on Next lead to the last step, where the same button carries the start
             // text and Return on it closes the sheet.
             EXPECT_EQ(s.nextButton()->title()->toStdString(), loc("hub.intro.start"));
             QTest::keyClick(s.nextButton(), Qt::Key_Return);
         }},
    };
    for (const auto& c : cases) {
        // Without this the later check would prove nothing, since a module already marked as seen
        // passes it however the sheet was closed.
        ASSERT_TRUE(hub->registry.needsIntro(c.module)) << c.way;
        intro.module().set(c.module);
        settle();
        auto* shown = qobject_cast<HubIntroSheet*>(view->introSheet());
        ASSERT_NE(shown, nullptr) << c.way;
        c.close(*shown);
        settle();
        EXPECT_EQ(intro.currentModule(), std::nullopt) << c.way;
        EXPECT_FALSE(hub->registry.needsIntro(c.module)) << c.way;
    }
}

TEST_F(MainWindowViewTest, AReplayReusesTheSheetAndTheWindowClosingMidIntroCountsAsSeen) {
    useModules({M::tray, M::clipboard, M::focus});
    make();
    view->show();
    intro.replay(M::tray);
    settle();
    auto* sheet = qobject_cast<HubIntroSheet*>(view->introSheet());
    ASSERT_NE(sheet, nullptr);
    // Moves off the first step, so a replay that wrongly restarts the sheet would show.
    QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
    ASSERT_EQ(sheet->step(), 1);
    // The same module again: nothing moves.
    intro.replay(M::tray);
    settle();
    EXPECT_EQ(view->introSheet(), sheet);
    EXPECT_EQ(sheet->step(), 1);
    // Another module: the same sheet, from its first step.
    intro.replay(M::clipboard);
    settle();
    // Same pointer, new module: the sheet is refilled in place, so title, step and film all have
    // to change together.
    EXPECT_EQ(view->introSheet(), sheet);
    EXPECT_EQ(sheet->module(), M::clipboard);
    EXPECT_EQ(sheet->step(), 0);
    EXPECT_EQ(sheet->titleBlock()->text().toStdString(), loc("hub.intro.clipboard.1.title"));
    EXPECT_EQ(sheet->stage()->identity(), "clipboard-0");

    // The window goes with the intro up: it counts as closed, and the store has it.
    const int saves = hub->store->saveCount();
    // Hiding is enough to count as closing. The view still exists, so the result doesn't depend on
    // its destructor.
    view->hide();
    settle();
    EXPECT_EQ(intro.currentModule(), std::nullopt);
    EXPECT_FALSE(hub->registry.needsIntro(M::clipboard));
    // The tray's intro was replaced by another and not closed, so it is still owed. Just the
    // module on show when the window went is marked.
    EXPECT_TRUE(hub->registry.needsIntro(M::tray));
    EXPECT_EQ(hub->store->saveCount(), saves + 1);
    // Read back from the store, which shows that the mark was saved and not merely kept in the
    // registry.
    EXPECT_TRUE(hub->store->loadLayout()->record(M::clipboard).introSeen);
}

TEST_F(MainWindowViewTest, APagesReplayButtonGlowsUntilItsIntroIsClosed) {
    useModules({M::tray, M::focus});
    // Done before make(), so one page starts with its intro seen and the other, the tray's, with
    // it still owed.
    hub->registry.markIntroSeen(M::focus);
    make();
    view->show();
    state.section().set(S::tray);
    settle();
    auto* page = qobject_cast<HubModulePage*>(view->page());
    ASSERT_NE(page, nullptr);
    auto* hint = IntroHint::of(page->replayButton());
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->isPulsing());
    const QRect button = page->replayButton()->geometry();
    // Six pixels out to the sides and three up and down, the same area an inset of -6 gives in
    // IntroHint::area.
    EXPECT_EQ(hint->geometry(), button.adjusted(-6, -3, 6, 3));
    save(renderWidget(*view, {1080, 680}), "tray-introHint", "dark");

    click(page->replayButton());
    ASSERT_NE(view->introSheet(), nullptr);
    // Closing the replayed sheet marks the intro as seen, and that is what stops the glow. The
    // hint object itself stays, hidden, so the pointer can still be read.
    QTest::keyClick(view->introSheet(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(view->introSheet(), nullptr);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_FALSE(hint->isPulsing());

    // A seen intro's page carries none.
    state.section().set(S::focus);
    settle();
    auto* focusPage = qobject_cast<HubModulePage*>(view->page());
    ASSERT_NE(focusPage, nullptr);
    const auto* focusHint = IntroHint::of(focusPage->replayButton());
    // Either no hint was made for this page or it exists and is hidden; both look the same to a
    // user.
    EXPECT_TRUE(focusHint == nullptr || !focusHint->isVisible());
}

TEST_F(MainWindowViewTest, EachModuleTabHostsItsView) {
    make();
    struct Case {
        S section;
        // Sets the tab in the shared window state, the route by which code outside the page
        // chooses it.
        std::function<void()> choose;
        const char* hosted; // the stand-in's name, or null for a stand-in slot
        const char* slotTitleKey;
    };
    const Case cases[] = {
        {S::tray, [&] { state.trayTab().set(TavrinWindowState::TrayTab::files); }, "trayFiles", nullptr},
        {S::clipboard, [&] { state.clipboardTab().set(TavrinWindowState::ClipboardTab::texts); },
         "clipboardTexts", nullptr},
        {S::clipboard, [&] { state.clipboardTab().set(TavrinWindowState::ClipboardTab::images); },
         "clipboardImages", nullptr},
        {S::focus, [&] { state.focusShowsOptions().set(false); }, "focusMain", nullptr},
        {S::focus, [&] { state.focusShowsOptions().set(true); }, "focusOptions", nullptr},
        {S::zodiz, [&] { state.zodizTab().set(TavrinWindowState::ZodizTab::appearance); }, nullptr,
         "hub.zodiz.tab.appearance"},
    };
    for (const auto& c : cases) {
        state.section().set(c.section);
        c.choose();
        settle();
        auto* page = qobject_cast<HubModulePage*>(view->page());
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->content(), nullptr);
        if (c.hosted != nullptr) {
            // The view may be the page's content itself or lie somewhere inside it, since
            // findChild does not look at the object it is called on.
            EXPECT_NE(page->content()->findChild<QWidget*>(QString::fromLatin1(c.hosted)) != nullptr ||
                          page->content()->objectName() == QLatin1String(c.hosted),
                      false)
                << c.hosted;
        } else {
            // The appearance tab has no builder, so the page fills it with a slot page titled
            // after the tab.
            auto* slot = page->content()->findChild<HubSlotPage*>();
            ASSERT_NE(slot, nullptr) << c.slotTitleKey;
            EXPECT_EQ(slot->title().toStdString(), loc(c.slotTitleKey));
        }
    }
    // The four notch pages' options, each the page's own section.
    const std::pair<S, ZodizPage> options[] = {
        {S::zodiz, ZodizPage::music},
        {S::tray, ZodizPage::fileShelf},
        {S::clipboard, ZodizPage::text},
        {S::monitor, ZodizPage::systemMonitor},
    };
    // Each module keeps its own tab choice in the state, so all four can be set beforehand and the
    // loop needs to change the section alone.
    state.zodizTab().set(TavrinWindowState::ZodizTab::options);
    state.trayTab().set(TavrinWindowState::TrayTab::options);
    state.clipboardTab().set(TavrinWindowState::ClipboardTab::options);
    state.monitorTab().set(TavrinWindowState::MonitorTab::options);
    for (const auto& [section, zodizPage] : options) {
        state.section().set(section);
        settle();
        auto* page = qobject_cast<HubModulePage*>(view->page());
        ASSERT_NE(page, nullptr);
        auto* shown = page->content()->findChild<ZodizModuleSettingsSection*>();
        ASSERT_NE(shown, nullptr) << pageKey(zodizPage);
        // Finding a settings section is not enough; it has to be the one for this module's own
        // notch page.
        EXPECT_EQ(shown->page(), zodizPage);
    }
    // Puts the monitor back on its live tab, since the loop above left it on options.
    state.monitorTab().set(TavrinWindowState::MonitorTab::live);

    // The monitor's live tab is the monitor's own page.
    state.section().set(S::monitor);
    settle();
    EXPECT_NE(qobject_cast<MonitorWindowView*>(static_cast<HubModulePage*>(view->page())->content()),
              nullptr);
}

TEST_F(MainWindowViewTest, AModulePageNamesItsPlacesSwitchesTabsAndReplaysItsIntro) {
    make();
    state.section().set(S::monitor);
    settle();
    auto* page = qobject_cast<HubModulePage*>(view->page());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->surfaceTexts(),
              (std::vector<QString>{QString::fromStdString(loc("hub.surfaces.hub")),
                                    QString::fromStdString(loc("hub.surfaces.zodiz")),
                                    QString::fromStdString(loc("hub.surfaces.menuBar"))}));
    hub->registry.setVisibleInZodiz(M::monitor, false);
    settle();
    // The page object is the one fetched before the change, so the second chip's text was updated
    // in place.
    EXPECT_EQ(page->surfaceTexts()[1].toStdString(), loc("hub.surfaces.zodizHidden"));

    // Options: the module's description over the settings, the live note under them.
    chooseSegment(static_cast<TavrinSegmentedControlView*>(page->tabControl()), 1);
    settle();
    EXPECT_EQ(state.monitorTab().get(), TavrinWindowState::MonitorTab::options);
    const auto texts = textsOf<PlainTextBlock>(page->content());
    // The tab shows real settings here, since modulePage() leaves the monitor's options builder
    // alone.
    EXPECT_TRUE(hasText(texts, loc(TavrinModuleManifest::manifest(M::monitor).descriptionKey)));
    EXPECT_NE(page->content()->findChild<TavrinFootnote*>(), nullptr);

    EXPECT_TRUE(page->showsSurfacesTitle());
    // A widget can't be resized below its minimum size, so that is lifted before the window is
    // made narrow.
    view->setMinimumSize(0, 0);
    view->resize(560, 680);
    settle();
    EXPECT_FALSE(page->showsSurfacesTitle()) << "too narrow for the label: the chips stay";
    // Narrowing drops the title and nothing else: three chips before, three chips after.
    EXPECT_EQ(page->surfaceTexts().size(), 3U);
    view->resize(1080, 680);
    settle();
    EXPECT_TRUE(page->showsSurfacesTitle());

    // A start step left over from elsewhere. The replay has to reset it, or the sheet would open
    // on its last step instead of its first.
    intro.setStartStep(2);
    click(page->replayButton());
    settle();
    EXPECT_EQ(intro.currentModule(), M::monitor);
    EXPECT_EQ(intro.startStep(), 0);
    ASSERT_NE(view->introSheet(), nullptr);
    EXPECT_EQ(qobject_cast<HubIntroSheet*>(view->introSheet())->step(), 0);

    // The focus page switches with its two-segment picker.
    intro.module().set(std::nullopt);
    state.section().set(S::focus);
    settle();
    auto* picker = qobject_cast<ToolTabsPicker*>(static_cast<HubModulePage*>(view->page())->tabControl());
    ASSERT_NE(picker, nullptr);
    // The focus page wraps its segmented control in a picker, while the monitor's tab control was
    // the segmented control itself.
    chooseSegment(picker->control(), 1);
    settle();
    EXPECT_TRUE(state.focusShowsOptions().get());
}

TEST_F(MainWindowViewTest, AClickOnANotchPageOptionInTheHubWritesTheRecord) {
    make();
    const auto clickCentre = [this](QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    };
    const auto optionsOf = [this, &clickCentre](S section,
                                                std::size_t optionsTab) -> ZodizModuleSettingsSection* {
        clickCentre(row(section));
        auto* page = qobject_cast<HubModulePage*>(view->page());
        if (page == nullptr) {
            return nullptr;
        }
        // The index counts the page's tabs from 0, so 2 is the third one, options on both pages
        // used here.
        clickCentre(static_cast<TavrinSegmentedControlView*>(page->tabControl())->segmentButton(optionsTab));
        // Fetched again, because the click on the tab may have changed the page.
        page = qobject_cast<HubModulePage*>(view->page());
        return page != nullptr ? page->content()->findChild<ZodizModuleSettingsSection*>() : nullptr;
    };

    auto* clipboard = optionsOf(S::clipboard, 2);
    ASSERT_NE(clipboard, nullptr);
    // Each level of nested cards learns its new height from a posted event.
    for (int round = 0; round < 8; ++round) {
        // Eight rounds give the heights time to pass up through the nested cards. Text measured
        // earlier could look clipped merely because an outer card still had its old height.
        QApplication::processEvents();
    }
    settingsviewtest::expectNoClippedText(view.get(), "clipboard options");
    ASSERT_TRUE(clipboard->imagesToggle()->isVisibleTo(view.get()));
    clickCentre(clipboard->imagesToggle());
    EXPECT_TRUE(settings.settings().clipboardSaveImages);
    clickCentre(clipboard->retentionControl()->segmentButton(3));
    // Segments count from 0, so the fourth stands for 30 days in the record.
    EXPECT_EQ(settings.settings().clipboardRetentionDays, 30);

    auto* notch = optionsOf(S::zodiz, 2);
    ASSERT_NE(notch, nullptr);
    clickCentre(notch->marqueeControl()->segmentButton(0));
    EXPECT_EQ(settings.settings().marqueeHoldDelay, 1.5);
    // The card switches the page in the registry's layout.
    clickCentre(notch->visibilityCard()->toggle());
    // This switch writes to the registry's layout under the page's key, unlike the clicks above,
    // which change the settings.
    EXPECT_EQ(hub->registry.layout().hiddenZodizPages, std::vector<std::string>{"music"});
}

TEST_F(MainWindowViewTest, RendersEverySectionAndTabInBothAppearances) {
    struct Shot {
        S section;
        const char* name;
        // Empty for a section without tabs.
        std::function<void(TavrinWindowState&)> tab;
    };
    using Z = TavrinWindowState::ZodizTab;
    using T = TavrinWindowState::TrayTab;
    using C = TavrinWindowState::ClipboardTab;
    using Mo = TavrinWindowState::MonitorTab;
    using K = TavrinWindowState::CleanerTab;
    const std::vector<Shot> shots{
        {S::home, "home", {}},
        {S::zodiz, "zodiz-now", [](auto& s) { s.zodizTab().set(Z::now); }},
        {S::zodiz, "zodiz-appearance", [](auto& s) { s.zodizTab().set(Z::appearance); }},
        {S::zodiz, "zodiz-options", [](auto& s) { s.zodizTab().set(Z::options); }},
        {S::tray, "tray-files", [](auto& s) { s.trayTab().set(T::files); }},
        {S::tray, "tray-options", [](auto& s) { s.trayTab().set(T::options); }},
        {S::clipboard, "clipboard-texts", [](auto& s) { s.clipboardTab().set(C::texts); }},
        {S::clipboard, "clipboard-images", [](auto& s) { s.clipboardTab().set(C::images); }},
        {S::clipboard, "clipboard-options", [](auto& s) { s.clipboardTab().set(C::options); }},
        {S::monitor, "monitor-live", [](auto& s) { s.monitorTab().set(Mo::live); }},
        {S::monitor, "monitor-options", [](auto& s) { s.monitorTab().set(Mo::options); }},
        {S::cleaner, "cleaner-clean", [](auto& s) { s.cleanerTab().set(K::clean); }},
        {S::cleaner, "cleaner-map", [](auto& s) { s.cleanerTab().set(K::map); }},
        {S::cleaner, "cleaner-uninstall", [](auto& s) { s.cleanerTab().set(K::uninstall); }},
        {S::cleaner, "cleaner-options", [](auto& s) { s.cleanerTab().set(K::options); }},
        {S::focus, "focus-tasks", [](auto& s) { s.focusShowsOptions().set(false); }},
        {S::focus, "focus-options", [](auto& s) { s.focusShowsOptions().set(true); }},
        {S::connections, "connections", {}},
        {S::gallery, "gallery", {}},
        {S::general, "general", {}},
        {S::appearance, "appearance", {}},
        {S::about, "about", {}},
    };
    // The cleaner's page as it will look once the module lands.
    useModules({M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus}, true);
    // 22 shots in two appearances, then one of home in high contrast. The window is built anew for
    // each appearance, while the window state carries over.
    for (const char* appearance : {"dark", "light"}) {
        setTheme(appearance);
        make();
        for (const auto& shot : shots) {
            // Calling an empty std::function throws, so shots without a tab are passed over.
            if (shot.tab) {
                shot.tab(state);
            }
            state.section().set(shot.section);
            settle();
            // Stops the test if the window fell back to another page, as it does for a module that
            // isn't on; otherwise a wrong picture would be saved under this name.
            ASSERT_EQ(view->displayedSection(), shot.section) << shot.name;
            const auto image = renderWidget(*view, {1080, 680});
            EXPECT_FALSE(save(image, shot.name, appearance).isEmpty());
            EXPECT_TRUE(row(shot.section)->isSelected()) << shot.name;
        }
    }
    setTheme("dark", true);
    make();
    state.section().set(S::home);
    settle();
    EXPECT_FALSE(save(renderWidget(*view, {1080, 680}), "home", "dark-contrast").isEmpty());
}

TEST_F(MainWindowViewTest, TheConnectionsPageSwitchesAConnectionInTheLayout) {
    make();
    click(row(S::connections));
    auto* page = qobject_cast<HubConnectionsView*>(view->page());
    ASSERT_NE(page, nullptr);
    HubConnectionRow* alert = nullptr;
    for (auto* candidate : page->findChildren<HubConnectionRow*>()) {
        if (candidate->connection() == TavrinConnectionID::resourceAlert) {
            alert = candidate;
        }
    }
    ASSERT_NE(alert, nullptr);
    // The connection has to start switched on, or the click would turn it on and the check after
    // it would mean something else.
    ASSERT_TRUE(hub->registry.isConnectionOn(TavrinConnectionID::resourceAlert));
    click(alert->toggle());
    EXPECT_FALSE(hub->registry.isConnectionOn(TavrinConnectionID::resourceAlert));
    // The page stays where it was: the switch redraws in place.
    EXPECT_EQ(view->page(), page);
}

TEST_F(MainWindowViewTest, AFolderThatTakesNoSavesIsToldUntilItWritesAgain) {
    StoreHealthService health(loop, dir.path());
    // Held until the end of the test, so that the results of saves made through saveStoredFile
    // reach the health service.
    const auto watching = health.watchStoredFileSaves();
    storeHealth = &health;
    // A file where the data folder should be: every save into it fails.
    const auto data = dir.path() / "share" / "Tavrin";
    std::filesystem::create_directories(data.parent_path());
    // A plain file where the folder belongs makes a path such as data/tasks.json impossible to
    // open, and the save fails with ENOTDIR.
    std::ofstream(data) << "not a folder";
    // The expected text uses the service's own wording for the error. The folder is named from ~
    // because the service was given the temporary folder as its base.
    const auto failing = loc("storeHealth.failing.detail", std::string("~/share/Tavrin"),
                             StoreHealthService::reasonText(platform::Error{ENOTDIR, {}}));
    const auto toastText = [](QWidget* widget) {
        return static_cast<TavrinWindowToast*>(widget)->toast()->text().toStdString();
    };

    auto& window = make();
    EXPECT_EQ(window.storeProblemView(), nullptr);
    EXPECT_FALSE(platform::files::saveStoredFile(data / "tasks.json", "[]"));
    // A second file in the same folder fails too. The warning has to remember both, as the
    // recovery below shows.
    EXPECT_FALSE(platform::files::saveStoredFile(data / "focus_history.json", "[]"));
    settle();
    ASSERT_NE(window.storeProblemView(), nullptr);
    EXPECT_TRUE(window.storeProblemView()->isVisible());
    EXPECT_EQ(toastText(window.storeProblemView()), failing);
    // Above the page, which moves down for it, clear of the sidebar; it
    // stays while the folder fails.
    const auto band = window.storeProblemView()->geometry();
    // Greater than the sidebar's width, because the one-pixel line lies between the two.
    EXPECT_GT(band.left(), TavrinMainWindowView::kSidebarWidth);
    EXPECT_GE(window.page()->geometry().top(), band.bottom());
    // The page gives up height at its top and still reaches the window's last row.
    EXPECT_EQ(window.page()->geometry().bottom(), window.height() - 1);
    // A minute on the notice timers. An ordinary notice ends after four seconds, but this one
    // depends on the folder and has to remain.
    boot.advance(60);
    settle();
    ASSERT_NE(window.storeProblemView(), nullptr);

    // A hub opened meanwhile says so at once.
    make();
    // The failed saves happened before this view existed, so it has to read the current health
    // when it is built and not wait for the next change. The earlier window reference is no longer
    // valid here.
    ASSERT_NE(view->storeProblemView(), nullptr);
    EXPECT_EQ(toastText(view->storeProblemView()), failing);

    // With the file out of the way the next save can create the folder and succeed.
    std::filesystem::remove(data);
    EXPECT_TRUE(platform::files::saveStoredFile(data / "tasks.json", "[]"));
    settle();
    // One store of the folder still owes its save.
    ASSERT_NE(view->storeProblemView(), nullptr);
    // The second store's save is the one that ends the problem; the first alone left the warning
    // up.
    EXPECT_TRUE(platform::files::saveStoredFile(data / "focus_history.json", "[]"));
    settle();
    EXPECT_EQ(view->storeProblemView(), nullptr);
    // The page is back directly under the title bar and its one-pixel line.
    EXPECT_EQ(view->page()->geometry().top(), TavrinMainWindowView::kTitleBarHeight + 1);
    ASSERT_TRUE(view->trayNotice());
    // Recovery is told through the same passing notice that drops use, not in the band.
    EXPECT_EQ(view->trayNotice()->text, loc("storeHealth.writesAgain", std::string("~/share/Tavrin")));
}

// The general row warns while the desktop refuses the shortcut, and only
// while the shortcut is switched on.
TEST_F(MainWindowViewTest, TheGeneralRowWarnsWhileTheDesktopRefusesTheShortcut) {
    platform::testing::FakeHotKeyRegistry registry;
    // Marks Space with Option as held by someone else, so that the service's attempt to register
    // it is refused.
    registry.markTaken(GlobalShortcutService::kSpaceKeyCode, GlobalShortcutService::kOptionMask);
    GlobalShortcutService service(registry, settings, loop);
    // Lets the service's registration run before the window is built, so the window finds the
    // refusal already there.
    loop.runPending();
    // Set before make(), which passes the service and the settings to the view just when this is
    // not null.
    shortcut = &service;
    make();
    auto* mark = view->findChild<SymbolImage*>(QStringLiteral("shortcutConflictMark"));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());

    settings.edit([](TavrinSettings& s) { s.enableGlobalShortcut = false; });
    // The service takes in the changed setting first; settle() then lets the view redraw from the
    // result.
    loop.runPending();
    settle();
    EXPECT_FALSE(mark->isVisible()) << "nothing to warn of while it is off";

    settings.edit([](TavrinSettings& s) {
        s.enableGlobalShortcut = true;
        // Adding Control gives a combination the fake registry has not marked as taken, so the
        // shortcut is on and registered, and the mark has to stay hidden for that reason rather
        // than for being off.
        s.globalShortcutModifiers = GlobalShortcutService::kOptionMask | GlobalShortcutService::kControlMask;
    });
    loop.runPending();
    settle();
    // Shows that registration did succeed. Without it a hidden mark could just mean that the
    // service had not reacted yet.
    ASSERT_TRUE(service.isRegistered().get());
    EXPECT_FALSE(mark->isVisible());
    // The view was given the local service, so it has to go before that service leaves scope; the
    // fixture would destroy it later than that.
    view.reset();
}
