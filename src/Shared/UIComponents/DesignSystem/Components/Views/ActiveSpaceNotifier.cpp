/*
 * Keeps a non-owning pointer to the installed notifier, which the destructor resets so that it
 * never dangles.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/ActiveSpaceNotifier.h"

namespace {
ActiveSpaceNotifier* installedNotifier = nullptr;
}

ActiveSpaceNotifier::ActiveSpaceNotifier(QObject* parent) : QObject(parent) {}

ActiveSpaceNotifier::~ActiveSpaceNotifier() {
    if (installedNotifier == this) {
        installedNotifier = nullptr;
    }
}

ActiveSpaceNotifier* ActiveSpaceNotifier::shared() {
    return installedNotifier;
}

Installation ActiveSpaceNotifier::install(ActiveSpaceNotifier& notifier) {
    installedNotifier = &notifier;
    return Installation([installed = &notifier] {
        // A later install may have replaced this notifier; the check keeps an older installation
        // from clearing the newer one.
        if (installedNotifier == installed) {
            installedNotifier = nullptr;
        }
    });
}
