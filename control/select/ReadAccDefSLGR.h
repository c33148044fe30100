// Reads from the company database the price list of each business partner
// that a user field of the partners names, into the partners' rows of the
// local account definitions.
#pragma once

#include <string>

namespace orvi {

// The field's name from an expression as the picker writes it (a prefix
// letter, a point and the name): its text from the third character, at most
// 20 characters. Only a column name is taken (letters, digits and "_", not
// starting with a digit); anything else throws OperationError.
std::string AccDefFieldName(const std::string& expression);

// For every partner whose field holds a positive value: its row of
// tAccountDef in the items database at itemsPath (matched by the code as
// stored) is made when missing, and its PriceList set to the value when the
// value is a number; the row's other fields are left as they are. The company
// is reached with connString within 60 seconds. No partner with a positive
// value is a complete read. Returns the number of partners read; an error
// (connection, an unknown field, a value beyond PriceList's range) is
// thrown, the rows written before it kept.
int ReadAccDefSLGR(const std::string& connString, const std::string& itemsPath,
                   const std::string& expression);

}  // namespace orvi
