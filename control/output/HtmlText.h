// Database values written into a page's markup.
#pragma once

#include <string>
#include <string_view>

namespace orvi {

// The text with &, <, > and " written as character references, so that a
// value shows as itself and cannot change the page around it.
std::string EscapeHtml(std::string_view text);

}  // namespace orvi
