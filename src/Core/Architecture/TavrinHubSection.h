#pragma once

#include "Platform/RawValues.h"

#include <array>

// The sections of the hub window, in the order its sidebar lists them. The
// shell opens the window on one of them, so the vocabulary lives down here
// with the shell; the hub's navigation state knows what each one shows.
// The six module sections follow the module order, right after home.
enum class TavrinHubSection {
    home,
    zodiz,
    tray,
    clipboard,
    monitor,
    cleaner,
    focus,
    connections,
    gallery,
    general,
    appearance,
    about,
};

namespace TavrinHubSections {

inline constexpr auto kRawValues = platform::rawValues<TavrinHubSection>({
    {TavrinHubSection::home, "home"},
    {TavrinHubSection::zodiz, "zodiz"},
    {TavrinHubSection::tray, "tray"},
    {TavrinHubSection::clipboard, "clipboard"},
    {TavrinHubSection::monitor, "monitor"},
    {TavrinHubSection::cleaner, "cleaner"},
    {TavrinHubSection::focus, "focus"},
    {TavrinHubSection::connections, "connections"},
    {TavrinHubSection::gallery, "gallery"},
    {TavrinHubSection::general, "general"},
    {TavrinHubSection::appearance, "appearance"},
    {TavrinHubSection::about, "about"},
});
inline constexpr std::array<TavrinHubSection, 12> allCases = kRawValues.allCases();

// Where the module sections start in `allCases`.
inline constexpr std::size_t kFirstModuleSection = 1;

} // namespace TavrinHubSections
