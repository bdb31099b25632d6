#pragma once

#include <string>
#include <string_view>

// `text` without the Unicode white space and line breaks at either end, as
// task titles and block titles are stored. Text that is not valid UTF-8 is
// trimmed of ASCII white space only.
std::string trimmedText(std::string_view text);
