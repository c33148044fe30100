/*
 * Builds WHERE-clause fragments as text. User texts are quoted by doubling single quotes, and Like
 * patterns get their blanks turned into '*'. Document numbers are checked to be digits and then
 * pasted in unquoted. The document condition and the items join look up column names through
 * FillSBODocFieldNames, so a kind whose name for a column is empty drops that test. The items
 * filter is written in the engine's wildcard dialect and then passed through RewriteJetExpression.
 */
#include "control/data/DocFilters.h"

#include <cstdio>

#include "control/data/DocFieldNames.h"
#include "control/data/OperationError.h"
#include "platform/jet/Rewrite.h"
#include "platform/variant/Variant.h"

namespace orvi {

namespace {

// Doubling each single quote keeps the text inside one literal: O'Neil becomes O''Neil.
std::string doubledQuotes(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out;
}

// A Like pattern: blanks become the engine's "any characters", quotes doubled.
std::string blanksAsWildcards(const std::string& text) {
    // Quotes are doubled first. Then "red box" gives red*box, which the callers wrap as
    // '*red*box*', matching red then box anywhere in the field.
    std::string out = doubledQuotes(text);
    for (char& c : out)
        if (c == ' ') c = '*';
    return out;
}

}  // namespace

std::string BuildItemsFilter(const ItemsFilterFields& f) {
    std::string s;
    if (!f.FromItem.empty()) s += " And tItems.ItemKey >= '" + doubledQuotes(f.FromItem) + "'";
    if (!f.ToItem.empty()) s += " And tItems.ItemKey <= '" + doubledQuotes(f.ToItem) + "'";
    if (f.IgnInSelect) s += " And Not tItems.IgnoreInDoc";
    if (!f.LikeItemKey.empty()) s += " And tItems.ItemKey Like '*" + blanksAsWildcards(f.LikeItemKey) + "*'";
    if (!f.LikeItemName.empty())
        s += " And tItems.ItemName Like '*" + blanksAsWildcards(f.LikeItemName) + "*'";
    if (!f.ItmCardCode.empty()) s += " And tItems.CardCode = '" + doubledQuotes(f.ItmCardCode) + "'";
    if (!f.LikeBarCode.empty())
        s += " And (tItems.BarCode Like '*" + blanksAsWildcards(f.LikeBarCode) + "*')";
    // The engine's wildcards and literals in the local database's own dialect.
    return s.empty() ? s : jet::RewriteJetExpression(s);
}

bool IsDocNumberText(const std::string& text) {
    // At most 18 digits, so the number stays inside a signed 64-bit integer: 18 nines fit and 19
    // may not.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string OdbcDateLiteral(double daySerial) {
    const CivilDate d = civilFromSerial(daySerial);
    char buf[32];
    // The fixed zero-padded widths give, for example, {d '2024-03-07'} for a serial that
    // civilFromSerial reads as 7 March 2024.
    std::snprintf(buf, sizeof buf, "{d '%04d-%02d-%02d'}", d.year, d.month, d.day);
    return buf;
}

std::string BuildDocFilter(const std::string& alias, double fromDate, double toDate,
                           const std::string& fromNum, const std::string& toNum, bool useObjType,
                           int16_t objType, int32_t startEntry, int16_t docKind, int16_t sboVer) {
    // Document numbers go into the statement as numbers: anything else is refused.
    if (!fromNum.empty() && !IsDocNumberText(fromNum))
        throw OptionsError("txtFromDocNum", "Not a document number: " + fromNum);
    if (!toNum.empty() && !IsDocNumberText(toNum))
        throw OptionsError("txtToDocNum", "Not a document number: " + toNum);

    const DocFieldNames cols = FillSBODocFieldNames(docKind, sboVer);
    const std::string a = alias + ".";
    std::string s;
    if (useObjType) s += " AND " + a + "ObjType = " + std::to_string(objType);
    // With no from-number, the documents start at startEntry by entry; with one, the DocNum range
    // below takes the place of this test.
    if (fromNum.empty()) s += " AND " + a + cols.DocEntryCol + " >= " + std::to_string(startEntry);
    // Kinds 12, 16 and 17 have an empty DocTypeCol and skip the item-type test. Kind 13 at version
    // index 0 or below tests the column Type instead.
    if (!cols.DocTypeCol.empty()) s += " And " + a + cols.DocTypeCol + " = 'I'";
    s += " And " + a + cols.DocDateCol + " Between " + OdbcDateLiteral(fromDate) + " And " +
         OdbcDateLiteral(toDate);
    // The numbers go in bare; only the digit checks at the top keep them numeric.
    if (!fromNum.empty()) s += " And " + a + cols.DocNumCol + " >= " + fromNum;
    if (!toNum.empty()) s += " And " + a + cols.DocNumCol + " <= " + toNum;
    return s;
}

std::string BuildDocItemsJoin(const std::string& itemAlias, bool withCard, const DocScope& scope) {
    // Version index 0 is enough here: only DocEntryCol is used, and only kind 16 changes it (to
    // OrderNum), whatever the version.
    const DocFieldNames cols = FillSBODocFieldNames(scope.Kind, 0);
    std::string s = " And L." + cols.DocEntryCol + " = H." + cols.DocEntryCol;
    if (withCard) {
        // C is tied to the document's partner, and the item's card code may be that partner or its
        // FatherCard.
        s += " And C.CardCode = H.CardCode";
        s += " And (C.CardCode = " + itemAlias + ".CardCode";
        s += " Or C.FatherCard = " + itemAlias + ".CardCode)";
    }
    s += " And L.ItemCode = " + itemAlias + ".ItemCode";
    // The scope's filter is appended as it stands: empty, or beginning with " AND".
    s += scope.Filter;
    return s;
}

}  // namespace orvi
