#include "control/output/OrviInfoPage.h"

#include <exception>
#include <system_error>

#include "control/data/OperationError.h"
#include "control/output/OrviInfo.h"
#include "platform/jet/VbFormat.h"

namespace orvi::orviinfo {

std::string SqlText(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

std::string Money(const Variant& value) {
    if (value.isNull()) return {};
    const Variant f = jet::VbFormat(value, "#,##0.00");
    return f.isNull() ? std::string{} : f.toString();
}

void WritePageFile(const std::filesystem::path& file, const OrviPageWords& words,
                   const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception& e) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (const auto* typed = dynamic_cast<const OperationError*>(&e)) throw *typed;
        throw OperationError(words(1), e.what());
    }
}

}  // namespace orvi::orviinfo
