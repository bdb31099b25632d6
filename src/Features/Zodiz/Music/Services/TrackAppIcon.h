#pragma once

#include "Features/Zodiz/Music/Models/TrackInfo.h"
#include "Platform/Workspace.h"

#include <memory>

// The icon of the app a track comes from: the installed app with the
// track's identifier, else the first running app whose name contains the
// track's app name (ignoring letter case) when that app is installed; none
// otherwise. Main thread.
std::shared_ptr<const platform::RGBAImage> resolveAppIcon(const TrackInfo& track,
                                                          const platform::Workspace& workspace);
