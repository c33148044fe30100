// The user fields that the card's label fields ask the imports to read: a
// ticked parameter label field (kind "7") whose expression begins with a table
// prefix letter and a point ("H." document header, "C." business partner,
// "L." document line, "I." item) names a company column or a sub-select; the
// import selects it under the label field's caption and stores the value in
// the local field of that name.
#pragma once

#include <string>
#include <vector>

namespace orvi {

// One collected user field: what to select (without the prefix) and the
// caption that names the result column and the receiving field.
struct UfdLabelField {
    std::string Expression, Caption;
};

// The card's state of one label field, read once when an operation starts.
struct UfdLabelFieldRow {
    bool Ticked = false;     // ChkFldSend value 1
    std::string Tag;         // LblFldName tag, the field's kind
    std::string Expression;  // txtFldExpr text as typed
    std::string Caption;     // LblFldName caption
};

// The label fields from index 55 on whose row is ticked with kind "7" and
// whose trimmed expression begins with prefix and "." (case as written); the
// expression is kept from its third character, at most 250 characters.
//
// An expression not in parentheses is put into the company query as a column
// of the prefix's table, so it must be a column name: anything else throws
// OptionsError naming the label field's expression box.
std::vector<UfdLabelField> CollectUFDLabelFields(const std::vector<UfdLabelFieldRow>& rows, char prefix);

}  // namespace orvi
