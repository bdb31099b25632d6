#pragma once

#include "Desk.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"

#include <QImage>
#include <QString>
#include <cstddef>
#include <filesystem>
#include <string>

namespace tavrin::testing {

// The screen as the server holds it, saved beside the build as
// "<name>.png" for a person to look at; nothing is asserted of it.
inline void saveScreen(Desk& desk, const std::string& name) {
    const Frame screen{0, 0, XvfbServer::kWidth, XvfbServer::kHeight};
    auto data = desk.pixels(desk.root(), screen);
    if (data.size() != static_cast<std::size_t>(screen.width) * screen.height * 4) {
        return;
    }
    std::filesystem::create_directories(TAVRIN_X11_OUTPUT_DIR);
    QImage(data.data(), screen.width, screen.height, QImage::Format_RGB32)
        .save(QString::fromStdString(std::string(TAVRIN_X11_OUTPUT_DIR) + "/" + name + ".png"));
}

} // namespace tavrin::testing
