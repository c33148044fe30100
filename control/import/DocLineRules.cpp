/*
 * Builds and runs the SQL updates that shape the temporary document lines before labels are
 * printed. The copies rules turn a label-copies source into a SQL expression and write it to all
 * lines or to the first line only. They join tItems when the source reads item pack units. Other
 * steps exclude items marked to be ignored, copy prices and pack units, expand product trees into
 * child lines, fill the chosen ordering parameter, and overwrite quantities with copies.
 */
#include "control/import/DocLineRules.h"

#include <cmath>

#include "control/data/ItemsTableDefs.h"
#include "platform/variant/Variant.h"

namespace orvi {

namespace {

// Ties each temporary line to its header by number and file id; every copies update starts from
// this condition.
constexpr const char* kLineOfHeader =
    "tTempDocHeaders.Number = tTempDocLines.HeadNumber AND tTempDocHeaders.WizFileID = "
    "tTempDocLines.WizFileID";

// CInt of x, or Null where CInt would fail (Null, or beyond 16 bits).
std::string cint(const std::string& x) {
    // The bounds are the half-way points that CInt rounds into 16 bits: 32767.4 becomes 32767,
    // while 32767.5 would round to 32768 and so yields Null.
    return "(CASE WHEN (" + x + ") >= -32768.5 AND (" + x + ") < 32767.5 THEN CInt(" + x + ") END)";
}

// Val of a column, or Null where Val would fail (a Null column).
std::string val(const std::string& column) {
    return "(CASE WHEN " + column + " IS NOT NULL THEN Val(" + column + ") END)";
}

// A value the 16-bit copies column takes: not Null and within range once
// rounded.
std::string fitsCopies(const std::string& e) {
    // A Null expression makes these comparisons unknown, so such rows, like those out of range,
    // are left unchanged instead of failing the statement.
    return "(" + e + ") >= -32768.5 AND (" + e + ") < 32767.5";
}

std::string number(const std::optional<double>& typed, const char* otherwise) {
    // A typed number is written into the SQL text; without one, the given default literal is used.
    return typed ? formatVbNumber(*typed) : otherwise;
}

// These sources read tItems columns, so their update must join tItems on the line's item key.
bool usesItems(int source) {
    const auto s = static_cast<LineCopiesSource>(source);
    return s == LineCopiesSource::PurchasePackUnits || s == LineCopiesSource::SalesPackUnits ||
           s == LineCopiesSource::QuantityOverSalesPack;
}

}  // namespace

std::optional<double> TypedCopiesNumber(const std::string& text) {
    double n = 0;
    // Infinite or NaN parses count as not typed, so the expression falls back to its default
    // literal.
    if (!parseVbNumber(text, n) || !std::isfinite(n)) return std::nullopt;
    return n;
}

std::string CopiesExpression(int source, const std::optional<double>& typedNumber) {
    switch (static_cast<LineCopiesSource>(source)) {
        case LineCopiesSource::FixedNumber:
            return number(typedNumber, "1");
        case LineCopiesSource::StampNumber:
            return val("tTempDocHeaders.StampNum");
        case LineCopiesSource::Quantity:
            return cint("tTempDocLines.Quantity");
        case LineCopiesSource::PurchasePackUnits:
            return "tItems.PurPackUn";
        case LineCopiesSource::SalesPackUnits:
            return "tItems.SalPackUn";
        case LineCopiesSource::QuantityPlus:
            return cint("tTempDocLines.Quantity + " + number(typedNumber, "0"));
        case LineCopiesSource::TrackingNumber:
            return val("tTempDocHeaders.TrackNo");
        case LineCopiesSource::QuantityTimes:
            return cint("tTempDocLines.Quantity * " + number(typedNumber, "1"));
        case LineCopiesSource::QuantityOverSalesPack:
            // The added 0.01 avoids a zero divisor. Example: Quantity 12 with SalPackUn 4 gives 12
            // / 4.01 ≈ 2.99, which CInt rounds to 3.
            return cint("tTempDocLines.Quantity / (tItems.SalPackUn + 0.01)");
        case LineCopiesSource::Packages:
            return val("tTempDocHeaders.Boxes");
    }
    // A source outside the enumeration yields "", and ApplyCopiesRule then changes nothing.
    return {};
}

void ApplyCopiesRule(jet::Database& db, const CopiesRule& rule) {
    // The rule acts only when copiesAt and onlyLine0 agree: all lines with onlyLine0 off, or the
    // first line with it on; any other pairing leaves the lines untouched.
    const bool allLines = rule.copiesAt == static_cast<int>(CopiesAt::AllLines) && !rule.onlyLine0;
    const bool firstLine = rule.copiesAt == static_cast<int>(CopiesAt::FirstLine) && rule.onlyLine0;
    if (!allLines && !firstLine) return;
    const std::string e = CopiesExpression(rule.source, rule.typedNumber);
    if (e.empty()) return;

    const bool items = usesItems(rule.source);
    std::string from = " FROM tTempDocHeaders";
    std::string where = std::string(" WHERE ") + kLineOfHeader;
    if (items) {
        from += ", tItems";
        where += " AND tItems.ItemKey = tTempDocLines.ItemKey";
    }
    std::string set;
    if (allLines) {
        set = "Copies = " + e;
        where += " AND " + fitsCopies(e);
    } else {
        set = "Copies = CASE WHEN tTempDocLines.LineNum = 0 THEN " + e +
              " ELSE tTempDocLines.Copies END, Include = CASE WHEN tTempDocLines.LineNum = 0 THEN -1 ELSE 0 "
              "END";
        // The copies expression counts only on the first line, unless the
        // rule's condition tests it on every line.
        where +=
            items ? " AND " + fitsCopies(e) : " AND (tTempDocLines.LineNum <> 0 OR " + fitsCopies(e) + ")";
    }
    // Item-based sources also need a positive value, and the join skips lines whose item is absent
    // from tItems.
    if (items) where += " AND (" + e + ") > 0";
    db.Execute("UPDATE tTempDocLines SET " + set + from + where);
}

void ApplyGroupCopies(jet::Database& db) {
    // A negative GrpCopies leaves the line's own copies in place.
    db.Execute("UPDATE tTempDocLines SET Copies = GrpCopies WHERE GrpCopies >= 0");
}

void ExcludeItemsNotForDocuments(jet::Database& db) {
    db.Execute(
        "UPDATE tTempDocLines SET Include = 0 FROM tItems WHERE tTempDocLines.ItemKey = tItems.ItemKey AND "
        "tItems.IgnoreInDoc <> 0 AND tTempDocLines.Include <> 0");
}

void SetLinePrices(jet::Database& db) {
    db.Execute(
        "UPDATE tTempDocLines SET Price = I.Price FROM tItems AS I WHERE I.ItemKey = tTempDocLines.ItemKey");
}

void SpreadProductTrees(jet::Database& db, bool markFathers) {
    // Adds one line per component of every father line with tree type S, A or P, scaling quantity
    // and copies by ChildQty / FatherQty. For example, Quantity 2 with ChildQty 3 and FatherQty 1
    // gives 6. The LEFT JOIN keeps components missing from tItems with a Null name.
    db.Execute(
        "INSERT INTO tTempDocLines ( WizFileID, HeadNumber, LineNum, [Number], ChildNum, ItemKey, ItemName, "
        "Quantity, Price, Warehouse, Copies, Include, VendorNum, BaseRef, BaseRef2, ObjType, PRM01, PRM02, "
        "PRM03, "
        "PRM04, PRM05, PRM06 ) SELECT L.WizFileID, L.HeadNumber, L.LineNum, L.Number, T.ChildNum, "
        "T.ChildKey, "
        "tItems.ItemName, L.Quantity * T.ChildQty / T.FatherQty, T.ChildPrice, L.Warehouse, "
        "L.Copies * T.ChildQty / T.FatherQty, L.Include, L.VendorNum, L.BaseRef, L.BaseRef2, L.ObjType, "
        "L.PRM01, "
        "L.PRM02, L.PRM03, L.PRM04, L.PRM05, L.PRM06 FROM (tTempDocLines AS L INNER JOIN tItemTree AS T ON "
        "L.ItemKey = T.FatherKey) LEFT JOIN tItems ON T.ChildKey = tItems.ItemKey WHERE T.TreeType IN "
        "('S', 'A', 'P') AND T.FatherQty <> 0");
    // Without markFathers, original lines (ChildNum -1) whose item is a father in any tree are
    // excluded, so only their components remain included.
    if (!markFathers) {
        db.Execute(
            "UPDATE tTempDocLines SET Include = 0 WHERE ChildNum = -1 AND ItemKey IN (SELECT DISTINCT "
            "FatherKey "
            "FROM tItemTree)");
    }
}

void FillOrderParameter(jet::Database& db, int16_t docLinesOrder, const std::string& docLinesPrm) {
    // Only order mode 3 uses a line parameter. The text maps to a PRM column, and only lines whose
    // own value is Null receive the item's value.
    if (docLinesOrder != 3) return;
    const std::string c = PrmFieldOfText(docLinesPrm);
    if (c.empty()) return;
    db.Execute("UPDATE tTempDocLines SET " + c + " = tItemPrms." + c +
               " FROM tItemPrms WHERE tTempDocLines.ItemKey = tItemPrms.ItemKey AND tTempDocLines." + c +
               " IS NULL");
}

void SetLinePackUnits(jet::Database& db) {
    db.Execute(
        "UPDATE tTempDocLines SET PackUN = I.SalPackUN FROM tItems AS I WHERE I.ItemKey = "
        "tTempDocLines.ItemKey");
}

void QuantityAsCopies(jet::Database& db) {
    // Every line, included or not, has its quantity and balance overwritten by its copies count.
    db.Execute("UPDATE tTempDocLines SET Quantity = Copies, BalanceQty = Copies");
}

}  // namespace orvi
