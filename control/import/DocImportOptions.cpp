/*
 * Turns the card's raw option texts into the working values of a document import. Small helpers
 * each derive one value, such as copies, the single-document flag, the boxes column or a prefixed
 * number. ResolveDocImportOptions calls them in turn and raises OptionsError, naming the offending
 * control, before any query is built.
 */
#include "control/import/DocImportOptions.h"

#include <cctype>

#include "control/data/Convert.h"
#include "control/data/DocFilters.h"
#include "control/data/OperationError.h"
#include "platform/variant/Variant.h"

namespace orvi {

namespace {

bool isColumnName(const std::string& s) {
    // Accepts a letter or underscore first, then only letters, digits and underscores, so the
    // typed column can stand bare in a query.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

std::string Line0CopiesOf(const std::string& text) {
    double n = 0;
    return parseVbNumber(text, n) ? text : "1";
}

bool SingleDocOf(const std::string& fromNum, const std::string& toNum) {
    // An empty from-number never means a single document, even when the to-number is empty too.
    return !fromNum.empty() && fromNum == toNum;
}

int16_t GroupCopiesOf(const std::string& text) {
    double n = 0;
    if (!parseVbNumber(text, n)) return 1;
    try {
        return toInt16Checked(n);
    } catch (const VbError&) {
        throw OptionsError("txtCopyByItmGrp", "Overflow: " + text);
    }
}

std::string BoxesColOf(int16_t boxesFrom, const std::string& typedColumn, const DocFieldNames& cols) {
    switch (boxesFrom) {
        case -1:
        case 0:
            return cols.StampNumCol;
        case 1:
            return cols.TrackNoCol;
        case 2:
            return typedColumn;
        default:
            return {};
    }
}

std::string DocNumberWithPrefix(const std::string& prefix, const std::string& number) {
    // A prefix alone is no number: it would turn an open range into one of a
    // number nobody typed.
    return number.empty() ? std::string{} : prefix + number;
}

DocImportValues ResolveDocImportOptions(const DocImportOptions& o, int16_t docKind, int16_t sboVer) {
    DocImportValues v;
    v.Line0Copies = Line0CopiesOf(o.Line0Copies);
    v.SingleDoc = SingleDocOf(o.FromDocNum, o.ToDocNum);
    v.ReadBoxes = o.ReadBoxes;
    v.CopyByItmGrp = o.CopyByItmGrp;
    if (v.CopyByItmGrp) {
        // Both the combo position and the property number are checked; the property number must
        // lie between 1 and 64.
        if (o.CopyGroupIndex < 0 || o.ItmCopyGroup < 1 || o.ItmCopyGroup > 64)
            throw OptionsError("cmbCopyByItmGrp", "No item property chosen for the copies.");
        v.ItmCopyGroup = o.ItmCopyGroup;
        v.GroupCopies = GroupCopiesOf(o.GroupCopies);
    }
    v.WhsFilter = TrimBlanks(o.WH);
    // A warehouse text that is blank after trimming turns the only-warehouse filter off.
    v.OnlyWH = o.OnlyWH && !v.WhsFilter.empty();
    v.Cols = FillSBODocFieldNames(docKind, sboVer);
    if (v.ReadBoxes) {
        v.BoxesCol = BoxesColOf(o.BoxesFrom, TrimBlanks(o.BoxesFld), v.Cols);
        // Only a typed column is checked here; the stamp and tracking columns come from the kind's
        // field names.
        if (o.BoxesFrom == 2 && !isColumnName(v.BoxesCol))
            throw OptionsError("txtBoxesFld", "Not a column name: " + o.BoxesFld);
    }
    v.FromNum = DocNumberWithPrefix(o.RefPref, o.FromDocNum);
    v.ToNum = DocNumberWithPrefix(o.RefPref, o.ToDocNum);
    // The check runs on the prefixed text, so the prefix is part of what must pass.
    if (!v.FromNum.empty() && !IsDocNumberText(v.FromNum))
        throw OptionsError("txtFromDocNum", "Not a document number: " + v.FromNum);
    if (!v.ToNum.empty() && !IsDocNumberText(v.ToNum))
        throw OptionsError("txtToDocNum", "Not a document number: " + v.ToNum);
    return v;
}

}  // namespace orvi
