#include "Features/MainWindow/Models/MonitorIntroLayout.h"

#include "Features/MainWindow/Models/HubIntroWindowFrame.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/MainWindow/Models/HubIntroSample.h"
#include "Features/Monitor/ViewModels/MonitorWindowText.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <cmath>
#include <iterator>
#include <string>

namespace MonitorIntroLayout {

namespace {

HubIntroPiece window(double x, double y, double width, double height, double scale) {
    return HubIntroWindowFrame::scaledWindow("module.monitor", x, y, width, height, scale);
}

HubIntroPiece inside(const HubIntroPiece& window, std::string name) {
    return HubIntroPiece::at(std::move(name), window.x, window.y, window.width, window.height);
}

HubIntroPiece callout(std::string key, double x, double y) {
    auto p = HubIntroPiece::at("callout", x, y, 0, 0);
    p.texts["key"] = std::move(key);
    return p;
}

HubIntroPiece chart(const HubIntroPiece& window, double now) {
    auto p = inside(window, "chart");
    p.values["now"] = now;
    p.values["ceiling"] = 100;
    p.values["interval"] = 1.0;
    p.texts["style"] = "stacked";
    p.texts["label"] = "monitor.page.history.cpu";
    p.texts["eyebrow"] = "monitor.page.lastTwoMinutes";
    return p;
}

HubIntroPiece gauge(const HubIntroPiece& window, std::string title, double value, std::string figure,
                    std::string detail) {
    auto p = inside(window, "gauge");
    p.texts["title"] = std::move(title);
    p.values["value"] = value;
    p.texts["figure"] = std::move(figure);
    p.texts["detail"] = std::move(detail);
    return p;
}

HubIntroFrame gauges(int tick, double now) {
    const auto locale = LocalizationManager::appLocale();
    const auto shares = sharesAt(tick);
    HubIntroFrame frame;
    auto win = window(88, 30, 760, 330, 0.72);
    frame.pieces.push_back(win);

    auto ring = inside(win, "ring");
    ring.values["system"] = shares.system;
    ring.values["user"] = shares.user;
    ring.values["side"] = 128;
    frame.pieces.push_back(ring);
    frame.pieces.push_back(chart(win, now));

    frame.pieces.push_back(
        gauge(win, loc("monitor.page.gpu"), 0.24, locPercent(0.24, locale), loc("monitor.page.gpuDetail")));
    frame.pieces.push_back(gauge(win, loc("hub.monitor.memory"), 0.61, locPercent(0.61, locale),
                                 loc("monitor.page.memoryDetail", MonitorWindowText::gigabytes(9.8),
                                     MonitorWindowText::gigabytes(16))));
    frame.pieces.push_back(
        gauge(win, loc("perf.disk"), 0.54, TavrinByteFormat::string(112'000'000'000, locale),
              loc("monitor.page.diskFreeOf", TavrinByteFormat::string(245'000'000'000, locale))));

    frame.pieces.push_back(callout("hub.intro.monitor.call.ring", 40, 286));
    return frame;
}

HubIntroFrame chartStep(double now) {
    const auto locale = LocalizationManager::appLocale();
    const auto latest = HubIntroSample::trace(now).latest();
    HubIntroFrame frame;
    auto win = window(45, 40, 760, 280, 0.85);
    frame.pieces.push_back(win);

    // Without a sample the ring measures; with one part it has a system
    // share only.
    auto ring = inside(win, "ring");
    ring.values["side"] = 150;
    if (latest && !latest->parts.empty()) {
        ring.values["system"] = latest->parts.front();
        if (latest->parts.size() > 1) {
            ring.values["user"] = latest->parts[1];
        }
    }
    frame.pieces.push_back(ring);

    if (latest) {
        const double system = latest->parts.empty() ? 0 : latest->parts.front();
        const double user = latest->parts.empty() ? 0 : latest->parts.back();
        auto legend = inside(win, "legend");
        legend.texts["user"] = loc("monitor.chart.user", locPercent(user / 100, locale));
        legend.texts["system"] = loc("monitor.chart.system", locPercent(system / 100, locale));
        frame.pieces.push_back(legend);
    }
    frame.pieces.push_back(chart(win, now));

    auto captions = inside(win, "captions");
    captions.texts["start"] = "monitor.chart.start";
    captions.texts["now"] = "monitor.chart.now";
    frame.pieces.push_back(captions);
    return frame;
}

HubIntroFrame notice() {
    HubIntroFrame frame;
    // The open notch is centred at the top of the stage.
    auto notch = HubIntroPiece::at("notch", (736 - 400) / 2.0, 0, 400, 46);
    notch.values["cornerRadius"] = 16;
    notch.texts["notice"] = "connection.notice.cpu";
    frame.pieces.push_back(notch);

    auto win = window(40, 92, 480, 260, 0.72);
    frame.pieces.push_back(win);
    auto apps = inside(win, "apps");
    apps.texts["focus"] = "cpu";
    // The sample applications' names in the desktop's theme, row by row.
    const char* const themed[] = {"firefox", "org.gnome.Rhythmbox3", "org.gnome.Nautilus", "tavrin"};
    for (std::size_t row = 0; row < std::size(themed); ++row) {
        apps.texts[std::string(kThemedNameKey) + std::to_string(row)] = themed[row];
    }
    frame.pieces.push_back(apps);

    frame.pieces.push_back(callout("hub.intro.monitor.call.notice", 406, 170));
    return frame;
}

} // namespace

CPUShares sharesAt(int tick) {
    const double t = tick;
    const double system = 2 * std::sin(t / 3) + 6;
    const double total = 34 + 14 * std::sin(0.5 * t) + 5 * std::sin(1.7 * t);
    return {system, total - system};
}

const std::vector<ProcessUsage>& processes() {
    static const std::vector<ProcessUsage> list{
        {1, "Firefox", "/usr/share/applications/firefox.desktop", 62.0, 1'400'000'000, 0},
        {2, loc("hub.intro.sample.music"), "/usr/share/applications/org.gnome.Rhythmbox3.desktop", 14.0,
         380'000'000, 0},
        {3, "Files", "/usr/share/applications/org.gnome.Nautilus.desktop", 4.0, 160'000'000, 0},
        {4, "Tavrin", "/usr/share/applications/tavrin.desktop", 1.0, 90'000'000, 0},
    };
    return list;
}

HubIntroFrame frame(int step, int tick, const HubIntroContext& context) {
    switch (step) {
    case 0:
        return gauges(tick, context.now);
    case 1:
        return chartStep(context.now);
    default:
        return notice();
    }
}

} // namespace MonitorIntroLayout
