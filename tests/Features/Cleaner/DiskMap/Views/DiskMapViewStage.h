#pragma once

#include "Features/Cleaner/DiskMap/DiskMapNode.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/EnglishTexts.h"
#include "Support/QtTestApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace diskmapviewtest {

constexpr std::int64_t kMB = 1'000'000;

inline DiskMapNode node(const std::string& name, std::int64_t bytes, bool isFolder = true,
                        std::vector<DiskMapNode> children = {}, std::int64_t otherBytes = 0) {
    DiskMapNode n;
    n.name = name;
    n.path = "/home/ana/" + name;
    n.bytes = bytes;
    n.isFolder = isFolder;
    n.children = std::move(children);
    n.otherBytes = otherBytes;
    return n;
}

// A folder sized as the scanner leaves it: its children plus what it does
// not keep.
inline std::shared_ptr<const DiskMapNode>
folderOf(std::vector<DiskMapNode> children, std::int64_t otherBytes = 0, const std::string& name = "ana") {
    DiskMapNode folder;
    folder.name = name;
    folder.path = "/home/" + name;
    folder.isFolder = true;
    for (const auto& child : children) {
        folder.bytes += child.bytes;
    }
    folder.bytes += otherBytes;
    folder.children = std::move(children);
    folder.otherBytes = otherBytes;
    return std::make_shared<const DiskMapNode>(std::move(folder));
}

// What the disk map's view tests share: the Qt application, the English
// tables, a hand-driven clock for frames, and a host in the hub window's theme (light unless a test sets
// another) that lays out the one view put in it.
struct DiskMapViewStage {
    DiskMapViewStage() {
        setTheme(TavrinTheme::light());
        host.setAutoFillBackground(true);
        ViewEnvironment::setIsWindow(&host, true);
        column->setContentsMargins(0, 0, 0, 0);
    }

    void setTheme(const TavrinTheme& theme) {
        ViewEnvironment::setTheme(&host, theme);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, toQColor(theme.window()));
        host.setPalette(palette);
    }

    // Shows `view` alone in the host at `size`, as a window the offscreen
    // platform maps, so the pointer and the keyboard reach it.
    void show(QWidget* view, QSize size) {
        column->addWidget(view);
        host.resize(size);
        host.show();
        host.activateWindow();
        QCoreApplication::processEvents();
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
    }

    QApplication& app = tavrin::testing::qtTestApp();
    tavrin::testing::EnglishTexts texts;
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    QWidget host;
    QVBoxLayout* column = new QVBoxLayout(&host);
};

} // namespace diskmapviewtest
