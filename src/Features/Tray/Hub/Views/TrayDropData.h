#pragma once

#include "Features/Tray/Hub/TrayDrop.h"

class QMimeData;

// The Qt side of a drop on the tray: whether a drag offers files at all,
// and its items as the shelf's drop routine takes them. Main thread only.
namespace TrayDropData {

// A drag the tray accepts: one that carries at least one local file URL.
bool offersFileURL(const QMimeData& data);
// The items of the drop, copied out of the drag's data, so they outlive the
// drop event.
TrayDrop::Providers providers(const QMimeData& data);

} // namespace TrayDropData
