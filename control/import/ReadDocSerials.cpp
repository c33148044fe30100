// The tTempLineSerials rows of one document.
#include "control/data/Convert.h"
#include "control/import/DocReadContext.h"

namespace orvi {

// Walks the document's serial-number rows and adds one tTempLineSerials row for each row with an
// item code. Returns false when the query, the end test or a move fails, and true on reaching the
// end.
bool ReadDocSerials(DocReadContext& c, int32_t docEntry) {
    DocReadErrors& e = c.Errors;
    ado::Recordset rs;
    if (!e.Step([&] { rs = c.Company.openRecordset(BuildDocSerialQuery(c.ObjType, docEntry)); }))
        return false;
    jet::Recordset& s = c.Serials;
    for (;;) {
        bool atEnd = false;
        if (!e.Step([&] { atEnd = rs.eof(); })) return false;
        if (atEnd) return true;
        std::string item;
        e.Step([&] { item = NzTrimStr(rs.field("ItemCode")); });
        // A row whose item code is empty, or whose AddNew fails, is skipped, but the loop still
        // moves past it.
        if (!item.empty() && e.Step([&] { s.AddNew(); })) {
            const auto set = [&](const char* field, auto&& value) {
                e.Step([&] { s.SetField(field, value()); });
            };
            const auto setText = [&](const char* field) {
                e.Step([&] {
                    const Variant& v = rs.field(field);
                    if (!v.isNull() && !v.toString().empty()) s.SetField(field, v);
                });
            };
            set("WizFileID", [&] { return Variant(c.WizID); });
            set("HeadNumber", [&] { return rs.field("BaseEntry"); });
            set("LineNum", [&] { return rs.field("BaseLinNum"); });
            set("Number", [&] { return rs.field("SysSerial"); });
            set("SysSerial", [&] { return rs.field("SysSerial"); });
            setText("SuppSerial");
            setText("IntrSerial");
            // The company's column BatchId is written to the field BatchID.
            e.Step([&] {
                const Variant& v = rs.field("BatchId");
                if (!v.isNull() && !v.toString().empty()) s.SetField("BatchID", v);
            });
            set("Quantity", [] { return Variant(1.0); });
            set("Copies", [] { return Variant(int16_t{1}); });
            set("Include", [] { return Variant(true); });
            e.Step([&] { s.Update(); });
        }
        if (!e.Step([&] { rs.moveNext(); })) return false;
    }
}

}  // namespace orvi
