// The tTempDocLines rows of one document.
#include "control/data/Convert.h"
#include "control/import/DocReadContext.h"
#include "control/import/GetSBODocNum.h"

namespace orvi {

namespace {

// Text that is not empty: the engine's "greater than the empty text".
bool hasText(const Variant& v) {
    return !v.isNull() && !v.toString().empty();
}

// Adds one tTempDocLines row for a company line. Each field is set in its own error step, and the
// line goes on after a step that fails. Only a failed AddNew ends the line before it is written.
void writeLine(DocReadContext& c, const CompanyRow& row, int32_t docEntry, const std::string& itemKey) {
    DocReadErrors& e = c.Errors;
    jet::Recordset& l = c.Lines;
    const DocFieldNames& cols = c.Values.Cols;
    const int16_t sboVer = c.Args.SBOVer;

    if (!e.Step([&] { l.AddNew(); })) return;
    const auto set = [&](const char* field, auto&& value) { e.Step([&] { l.SetField(field, value()); }); };
    // The column's value as read, when it is a text that is not empty.
    const auto setRead = [&](const char* field, const char* name) {
        e.Step([&] {
            const Variant& v = row.field(name);
            if (hasText(v)) l.SetField(field, v);
        });
    };
    const auto setTrimmed = [&](const char* field, const char* name) {
        e.Step([&] {
            const std::string t = NzTrimStr(row.field(name));
            if (!t.empty()) l.SetField(field, Variant(t));
        });
    };

    set("WizFileID", [&] { return Variant(c.WizID); });
    set("Number", [&] { return Variant(docEntry); });
    set("HeadNumber", [&] { return row.field("DocEntry"); });
    set("LineNum", [&] { return row.field("LineNum"); });
    set("ChildNum", [] { return Variant(int32_t{-1}); });
    set("ItemKey", [&] { return Variant(itemKey); });
    setTrimmed("ItemName", "Dscription");
    // quantity starts at 0 and is reused for BalanceQty and Copies. A Quantity that cannot be read
    // therefore leaves 0 in all three.
    double quantity = 0;
    e.Step([&] {
        quantity = NzDbl(row.field("Quantity"));
        l.SetField("Quantity", Variant(quantity));
    });
    set("SuppliedQty", [] { return Variant(0.0); });
    set("BalanceQty", [&] { return Variant(quantity); });
    // Where the line table has a tree type, a line whose TreeType trims to "S" gets Include false.
    // Without that column every line is included.
    if (!cols.TreeTypeCol.empty()) {
        set("Include", [&] { return Variant(NzTrimStr(row.field("TreeType")) != "S"); });
    } else {
        set("Include", [] { return Variant(true); });
    }
    set("Copies", [&] { return Variant(LimitCopies(quantity)); });
    set("GrpCopies", [] { return Variant(int16_t{-1}); });
    // Group copies stay -1 unless copying by item group is on and the line's ItmCopyGroup is
    // exactly "Y".
    if (c.Values.CopyByItmGrp) {
        e.Step([&] {
            const Variant& g = row.field("ItmCopyGroup");
            if (!g.isNull() && g.toString() == "Y") l.SetField("GrpCopies", Variant(c.Values.GroupCopies));
        });
    }
    if (!cols.SerialNumCol.empty()) setTrimmed("SerialNum", "SerialNum");
    // Block numbers are read only when SBOVer is at least 1 and the column exists.
    if (sboVer >= 1 && !cols.BlockNumCol.empty()) setTrimmed("BlockNum", "BlockNum");
    if (!cols.SubCatNumCol.empty()) setRead("AlterNum", "SubCatNum");
    if (!cols.CodeBarsCol.empty()) setRead("CodeBars", "CodeBars");
    if (!cols.VendorNumCol.empty()) setRead("VendorNum", "VendorNum");
    if (cols.HasDimensions) {
        for (const char* f : {"Length1", "Width1", "Weight1"}) set(f, [&] { return row.field(f); });
    }
    // BaseRef2 gets the number of the base document, found from its type and entry; a Null or
    // negative BaseType leaves it unset. BaseRef prefers the company's own text and falls back to
    // BaseRef2, so this step must come first.
    if (cols.HasBaseDoc) {
        Variant baseRef2 = Variant::null();
        e.Step([&] {
            const Variant& type = row.field("BaseType");
            if (type.isNull() || type.toDouble() < 0) return;
            const int32_t num = GetSBODocNum(c.Company, type.toInteger(), row.field("BaseEntry").toLong());
            baseRef2 = Variant(std::to_string(num));
            l.SetField("BaseRef2", baseRef2);
        });
        e.Step([&] {
            const Variant& ref = row.field("BaseRef");
            if (hasText(ref))
                l.SetField("BaseRef", ref);
            else if (!baseRef2.isNull())
                l.SetField("BaseRef", baseRef2);
        });
    }
    // Each user-defined line field is read from the column named by its caption. It is written
    // under that same name when its trimmed text is not empty.
    for (const UfdLabelField& f : c.Options.LineFields) {
        e.Step([&] {
            const std::string t = NzTrimStr(row.field(f.Caption));
            if (!t.empty()) l.SetField(f.Caption, Variant(t));
        });
    }
    set("ObjType", [&] { return Variant(c.ObjType); });
    if (!cols.WhsCodeCol.empty()) setRead("Warehouse", "WhsCode");
    set("SubPackUN", [] { return Variant(1.0); });
    // Update runs even after failed field steps, so the row is stored with whatever was set.
    e.Step([&] { l.Update(); });
}

}  // namespace

// Returns false only when the line query cannot be read. Lines that fail later still give true.
bool ReadDocLines(DocReadContext& c, int32_t docEntry) {
    // The lines are taken whole before any is written: writing a line may ask
    // the company for its base document's number.
    std::vector<CompanyRow> rows;
    const bool read = c.Errors.Step([&] {
        const std::string whs = c.Values.OnlyWH ? c.Company.textLiteral(c.Values.WhsFilter) : std::string{};
        ado::Recordset rs = c.Company.openRecordset(BuildDocLineQuery(
            c.Values, c.Tables.LineTable, c.Args.SBOVer, c.Options.LineFields, docEntry, whs));
        ReadCompanyRows(rs, rows);
    });
    if (!read) return false;
    for (const CompanyRow& row : rows) {
        std::string itemKey;
        c.Errors.Step([&] { itemKey = NzTrimStr(row.field("ItemCode")); });
        // A line without an item code is skipped: empty after trimming, or its read failed.
        if (!itemKey.empty()) writeLine(c, row, docEntry, itemKey);
    }
    return true;
}

}  // namespace orvi
