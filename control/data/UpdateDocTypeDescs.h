// Rewrites the descriptions of the document kinds in the main database in
// the current language, so that every query and page that shows them needs
// no language logic of its own.
#pragma once

#include <string>

namespace orvi {

// Nothing happens for LangIndex -1 or when the folder has no main database;
// errors of the database pass to the caller.
void UpdateDocTypeDescs(const std::string& folder);

}  // namespace orvi
