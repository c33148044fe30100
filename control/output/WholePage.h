// Writes a generated page as a whole: a page that fails half-way is removed
// (it would show a part of the data as if it were all of it) and the failure
// reaches the caller as the page's typed error.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace orvi {

class PageWriter;

// Creates the page at file, runs write on it and closes it. On any failure
// the file is removed and the failure raised as OperationError: an
// OperationError as it stands, anything else titled failureTitle.
void WriteWholePage(const std::filesystem::path& file, const std::string& failureTitle,
                    const std::function<void(PageWriter&)>& write);

}  // namespace orvi
