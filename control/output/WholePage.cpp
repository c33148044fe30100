/*
 * Runs the caller's writer on a new PageWriter and closes it; on a std::exception the half-written
 * file is deleted and the failure is thrown again as an OperationError.
 */
#include "control/output/WholePage.h"

#include <exception>
#include <system_error>

#include "control/data/OperationError.h"
#include "control/output/PageWriter.h"

namespace orvi {

void WriteWholePage(const std::filesystem::path& file, const std::string& failureTitle,
                    const std::function<void(PageWriter&)>& write) {
    try {
        PageWriter page(file);
        write(page);
        page.Close();
    } catch (const std::exception& e) {
        // The error_code overload keeps a failed removal from throwing over the original failure.
        std::error_code ec;
        std::filesystem::remove(file, ec);
        // An OperationError keeps its own title; any other exception gets failureTitle with its
        // what() text.
        if (const auto* typed = dynamic_cast<const OperationError*>(&e)) throw *typed;
        throw OperationError(failureTitle, e.what());
    }
}

}  // namespace orvi
