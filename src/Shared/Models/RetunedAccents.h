#pragma once

#include <map>
#include <string>

// The accent colours that earlier visual styles offered and the ones that
// replace them, each written "#" and six upper-case hexadecimal digits. The
// settings record upgrades a stored accent with it, and the design tokens
// publish it, so both read one table; it lives down here because the record
// must not reach up into the design system.
namespace RetunedAccents {

// Built once, never changed.
const std::map<std::string, std::string>& table();

} // namespace RetunedAccents
