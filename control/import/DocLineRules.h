// The rules the document preparation applies, once, to every line read into
// the temporary document database: copies for all lines or for the first
// line only, copies by item group, items kept out of documents, prices,
// product trees spread into their components, the ordering parameter, pack
// units and the quantity taken from the copies. Each rule is one statement
// (two for the trees) on the open temporary document database, whose links
// make the items, trees and item parameters visible.
//
// The engine skips a row whose expression fails (a Null where a number is
// needed, a value beyond a 16-bit copies count): such a row keeps its values.
// The statements say so explicitly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/jet/Database.h"

namespace orvi {

// Where the copies of a line come from (the entries of cmbLine0From).
enum class LineCopiesSource : int16_t {
    FixedNumber = 0,
    StampNumber = 1,
    Quantity = 2,
    PurchasePackUnits = 3,
    SalesPackUnits = 4,
    QuantityPlus = 5,
    TrackingNumber = 6,
    QuantityTimes = 7,
    QuantityOverSalesPack = 8,
    Packages = 9,
};

// Which lines the copies rule sets (the entries of cmbCopiesAt).
enum class CopiesAt : int16_t { FirstLine = 0, AllLines = 1 };

struct CopiesRule {
    int copiesAt = -1;       // list index of cmbCopiesAt
    bool onlyLine0 = false;  // chkOnlyLine0
    int source = -1;         // list index of cmbLine0From
    // The number typed in txtLine0Copies, when it is one.
    std::optional<double> typedNumber;
};

// The number typed in txtLine0Copies, read as Basic reads a number (sign,
// decimal point, exponent, &H and &O); nothing for any other text, which
// therefore never reaches a statement.
std::optional<double> TypedCopiesNumber(const std::string& text);

// The copies expression of a source over tTempDocHeaders, tTempDocLines and
// tItems, Null where the engine would fail on the row; "" for a list index
// that is no source.
std::string CopiesExpression(int source, const std::optional<double>& typedNumber);

// Copies of all lines (all-lines entry without chkOnlyLine0), or of the first
// line of each document with the other lines left out (first-line entry with
// chkOnlyLine0); the other combinations change nothing.
void ApplyCopiesRule(jet::Database& db, const CopiesRule& rule);
// A copies count from the item group wins over the rules above.
void ApplyGroupCopies(jet::Database& db);
// Lines of items marked as not meant for documents are left out.
void ExcludeItemsNotForDocuments(jet::Database& db);
// Every line takes its item's price.
void SetLinePrices(jet::Database& db);
// A line whose item is the father of a tree of type S, A or P gets one line
// per component, with the component's price and the father's quantity and
// copies scaled by the component's share. Unless markFathers, the fathers
// are then left out. A component whose father quantity is 0 or missing is
// skipped.
void SpreadProductTrees(jet::Database& db, bool markFathers);
// When the lines are ordered by a parameter (order 3) and the parameter text
// is a number from 1 to 12, lines without that parameter take the item's.
void FillOrderParameter(jet::Database& db, int16_t docLinesOrder, const std::string& docLinesPrm);
// Every line takes its item's sales pack units.
void SetLinePackUnits(jet::Database& db);
// Quantity and balance become the copies.
void QuantityAsCopies(jet::Database& db);

}  // namespace orvi
