#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

namespace TavrinTokens {

const std::map<std::string, std::string>& retunedAccents() {
    static const std::map<std::string, std::string> table{
        {"#FF6B00", "#FFA000"},
        {"#00E5FF", "#00BFA5"},
        {"#7B2CBF", "#B39DFF"},
        {"#FF0055", "#FF3B30"},
    };
    return table;
}

} // namespace TavrinTokens
