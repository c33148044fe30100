/*
 * Formats values through jet::VbFormat; a Null value, or a Null result, gives an empty string, and
 * MoneyText fixes one money pattern.
 */
#include "control/output/FormattedText.h"

#include "platform/jet/VbFormat.h"

namespace orvi {

std::string FormattedText(const Variant& value, const char* format) {
    if (value.isNull()) return {};
    const Variant f = jet::VbFormat(value, format);
    return f.isNull() ? std::string{} : f.toString();
}

std::string MoneyText(const Variant& value) {
    return FormattedText(value, "#,##0.00");
}

}  // namespace orvi
