/*
 * Checks a drag for local files and wraps the items of a drop as shared providers for
 * TrayDrop::add.
 */
#include "Features/Tray/Hub/Views/TrayDropData.h"

#include "Features/Tray/FileShelf/Views/DroppedItemProvider.h"

#include <QMimeData>
#include <QUrl>

namespace TrayDropData {

bool offersFileURL(const QMimeData& data) {
    if (!data.hasUrls()) {
        return false;
    }
    const QList<QUrl> urls = data.urls();
    // One local file among web links is enough; a drag of web links alone is refused.
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

TrayDrop::Providers providers(const QMimeData& data) {
    TrayDrop::Providers result;
    for (auto& provider : droppedItemProviders(data)) {
        result.push_back(std::make_shared<DroppedItemProvider>(std::move(provider)));
    }
    return result;
}

} // namespace TrayDropData
