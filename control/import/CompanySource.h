// The road of a company read: over a code range alone, or restricted to the
// documents a document import just read (their header and line tables joined
// to the read table, with the import's own document condition).
#pragma once

#include <string>

namespace orvi {

struct DocScope;

struct CompanySource {
    // Tables after the read table in the FROM list: "" or ", <head> H, <lines> L"
    // (with ", OCRD C" first when the business partner is joined).
    std::string tables;
    // Conditions after the read's own: "" or the document join of the scope.
    std::string join;

    // itemTable: the read table's name in the query; withCard: rows only of
    // the documents' business partners (or their father cards).
    static CompanySource Of(const std::string& itemTable, bool withCard, const DocScope* scope);
};

}  // namespace orvi
