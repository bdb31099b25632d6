/*
 * Joins the running executable's folder with the adapter's name and accepts the path only if the
 * session finds it executable; "/opt/app" and "/opt/app/" give the same path.
 */
#include "Features/Zodiz/Music/Services/MediaRemoteAdapterLocation.h"

std::optional<MediaRemoteAdapterLocation>
MediaRemoteAdapterLocation::besideApplication(const platform::MediaSession& session) {
    const auto folder = session.executableDirectory();
    if (!folder || folder->empty()) {
        return std::nullopt;
    }
    std::string path = *folder;
    if (path.back() != '/') {
        path += '/';
    }
    path += kExecutableName;
    if (!session.isExecutable(path)) {
        return std::nullopt;
    }
    return MediaRemoteAdapterLocation{path};
}
