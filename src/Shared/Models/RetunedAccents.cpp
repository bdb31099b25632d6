/*
 * Serves the map from retired to replacement accent colours, built on the first call and shared by
 * all callers.
 */
#include "Shared/Models/RetunedAccents.h"

namespace RetunedAccents {

const std::map<std::string, std::string>& table() {
    static const std::map<std::string, std::string> retired{
        {"#FF6B00", "#FFA000"},
        {"#00E5FF", "#00BFA5"},
        {"#7B2CBF", "#B39DFF"},
        {"#FF0055", "#FF3B30"},
    };
    return retired;
}

} // namespace RetunedAccents
