#include "Features/Zodiz/Music/Services/TrackAppIcon.h"

std::shared_ptr<const platform::RGBAImage> resolveAppIcon(const TrackInfo& track,
                                                          const platform::Workspace& workspace) {
    if (track.bundleIdentifier && !track.bundleIdentifier->empty()) {
        if (const auto url = workspace.urlForApplication(*track.bundleIdentifier)) {
            return workspace.iconForFile(*url);
        }
    }
    if (track.applicationName && !track.applicationName->empty()) {
        // Only the first match counts: an app found without an installed
        // entry ends the search rather than lending another app's icon.
        if (const auto app = workspace.firstRunningApplicationNamed(*track.applicationName)) {
            if (app->bundleURL) {
                return workspace.iconForFile(*app->bundleURL);
            }
        }
    }
    return nullptr;
}
