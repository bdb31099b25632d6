#pragma once

#include "Platform/Expected.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Trash;
}

// The one way the program moves files to the user's Trash: a replaceable
// function, so that tests hand in a fake Trash. The system variant refuses
// while the tests run, without touching the disk.
struct TrashMover {
    // Where the item now lies in the Trash (when known), or why it could not
    // go there, in the user's language. The mover never deletes anything.
    using MoveResult = platform::Expected<std::optional<std::filesystem::path>, std::string>;
    using MoveItem = std::function<platform::Expected<std::optional<std::filesystem::path>, std::string>(
        const std::filesystem::path&)>;

    // What every move of the system variant answers while the tests run.
    static constexpr std::string_view kRealTrashBlockedInTests =
        "Las pruebas no pueden usar la Papelera real: inyecta una falsa";

    MoveItem moveItem;
    // Puts an item of the Trash back where it came from (see Trash::restore);
    // the reason in the user's language when it cannot. None in a mover made
    // for moving alone: it then refuses.
    using RestoreItem = std::function<platform::Expected<void, std::string>(
        const std::filesystem::path& inTrash, const std::filesystem::path& original)>;
    RestoreItem restoreItem = {};

    // The desktop's Trash. `trash` outlives every copy of the mover. Refuses
    // also when no environment has been built, since then nothing says this
    // is not a test run.
    static TrashMover system(platform::Trash& trash);
};
