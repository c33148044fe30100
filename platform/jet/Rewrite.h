// The one small rewriter for expressions a user types in the engine's
// syntax (label field expressions, search criteria): "&" joins text as "||",
// double-quoted strings become single-quoted, #m/d/yyyy# becomes its day
// serial, True and False become -1 and 0, Left( and Right( become the
// registered Left$( and Right$(, and the wildcards * and ? of a Like pattern
// become % and _ (a literal % or _ in the pattern stays literal).
#pragma once

#include <string>
#include <string_view>

namespace orvi::jet {

std::string RewriteJetExpression(std::string_view expr);

}  // namespace orvi::jet
