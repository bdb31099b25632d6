/*
 * Pairs the text with a new UUID string, so two notices with equal text still compare unequal.
 */
#include "Features/MainWindow/HubToast.h"

#include "Platform/Identifiers.h"

HubToast HubToast::make(std::string text) {
    return HubToast{.id = platform::makeUUIDString(), .text = std::move(text)};
}
