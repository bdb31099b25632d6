/*
 * Looks a path up in Qt's MIME database and returns its type first, then that type's ancestors.
 */
#include "Platform/Linux/Qt/QtFileTypes.h"

#include <QFile>
#include <QMimeDatabase>
#include <QMimeType>
#include <system_error>

namespace platform {

std::vector<std::string> QtFileTypes::mimeTypeAndAncestors(const std::filesystem::path& path) const {
    std::error_code ec;
    // With the error code, a missing path gives false instead of throwing, and is then matched by
    // extension.
    const bool regular = std::filesystem::is_regular_file(path, ec);
    const QString name = QFile::decodeName(QByteArray::fromStdString(path.native()));
    const QMimeDatabase database;
    const QMimeType type =
        database.mimeTypeForFile(name, regular ? QMimeDatabase::MatchDefault : QMimeDatabase::MatchExtension);
    // The default type, application/octet-stream, is Qt's answer for no match.
    if (!type.isValid() || type.isDefault()) {
        return {};
    }
    std::vector<std::string> out{type.name().toStdString()};
    for (const auto& ancestor : type.allAncestors()) {
        out.push_back(ancestor.toStdString());
    }
    return out;
}

} // namespace platform
