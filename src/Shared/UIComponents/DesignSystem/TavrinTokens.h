#pragma once

#include <map>
#include <string>

// Design tokens of the interface.
namespace TavrinTokens {

// Accent colours of earlier visual styles and the colour that replaced each,
// as "#" and six upper-case hexadecimal digits.
const std::map<std::string, std::string>& retunedAccents();

} // namespace TavrinTokens
