#pragma once

#include "Core/Modules/TavrinModuleID.h"
#include "Features/MainWindow/Views/HubIntroFilm.h"

#include <memory>

namespace HubIntroFilms {
// The film of `module`.
std::unique_ptr<HubIntroFilm> make(TavrinModuleID module);
} // namespace HubIntroFilms
