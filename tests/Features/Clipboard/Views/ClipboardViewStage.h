#pragma once

#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Features/Clipboard/ViewModels/ClipboardEnglishTexts.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakePasteboard.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QApplication>
#include <QImage>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace clipboardviewtest {

// What the clipboard's view tests share: the Qt application, a manual clock
// and run loop for the views' timers, English texts, and a real history
// service over an in-memory clipboard, its files in a temporary folder.
struct ClipboardViewStage {
    QApplication& app = tavrin::testing::qtTestApp();
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    tavrin::testing::ClipboardEnglishTexts texts;
    tavrin::testing::TempDir dir;
    platform::testing::FakePasteboard pasteboard;
    platform::testing::FakeBackground background{/*immediate=*/true};
    platform::testing::FakeBootTimeScheduler bootTimers;
    std::unique_ptr<ClipboardMonitorService> service = std::make_unique<ClipboardMonitorService>(
        ClipboardMonitorService::Dependencies{pasteboard, loop, clock, background, bootTimers, nullptr,
                                              dir.path() / "clipboard_history.json", nullptr});

    double now() const { return clock.now(); }

    TextItem text(const std::string& id, const std::string& content, double ago = 60,
                  bool pinned = false) const {
        return TextItem(id, content, now() - ago, pinned);
    }
    void setTexts(std::vector<TextItem> items) { service->items().set(std::move(items)); }

    ImageClipItem image(const std::string& id, double ago = 60, bool pinned = false, int width = 640,
                        int height = 480) const {
        ImageClipItem item;
        item.id = id;
        item.timestamp = now() - ago;
        item.isPinned = pinned;
        item.pixelWidth = width;
        item.pixelHeight = height;
        return item;
    }
    // Stores a real PNG for the item where the service keeps its images.
    void storePNG(const ImageClipItem& item, QColor color = Qt::red) const {
        std::filesystem::create_directories(service->imageDirectory());
        QImage pixels(item.pixelWidth, item.pixelHeight, QImage::Format_RGBA8888);
        pixels.fill(color);
        pixels.save(QString::fromStdString(service->imageFileURL(item).string()), "PNG");
    }
    void setImages(std::vector<ImageClipItem> images) { service->imageItems().set(std::move(images)); }
};

} // namespace clipboardviewtest
