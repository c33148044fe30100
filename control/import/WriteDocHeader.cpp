// The tTempDocHeaders row of one document header.
#include "control/data/Address.h"
#include "control/data/Convert.h"
#include "control/import/DocReadContext.h"

namespace orvi {

// Begins a new row in c.Headers and runs every field through e.Step, so a field that fails is
// reported and the others are still written. The result is only what Step reports for AddNew, or
// else for the final Update.
bool WriteDocHeader(DocReadContext& c, const CompanyRow& row) {
    DocReadErrors& e = c.Errors;
    jet::Recordset& h = c.Headers;
    const DocFieldNames& cols = c.Values.Cols;
    const DocReadArgs& a = c.Args;

    std::string cardCode, parentCard;
    e.Step([&] { cardCode = NzTrimStr(row.field("CardCode")); });
    e.Step([&] { parentCard = NzTrimStr(row.field("FatherCard")); });
    // A document without a parent card is filed under its own card: with CardCode C1 and an empty
    // FatherCard, both AccountKey and OrigAccKey get C1.
    if (parentCard.empty() && !cardCode.empty()) parentCard = cardCode;
    parentCard = ReplaceDoubleQuotes(parentCard);
    cardCode = ReplaceDoubleQuotes(cardCode);

    // When AddNew fails, no field is set and nothing is updated.
    if (!e.Step([&] { h.AddNew(); })) return false;
    // Each assignment stands alone: one that fails leaves its field unset.
    const auto set = [&](const char* field, auto&& value) { e.Step([&] { h.SetField(field, value()); }); };
    // Sets the field only to a text that is not empty.
    const auto setText = [&](const std::string& field, auto&& text) {
        e.Step([&] {
            const std::string t = text();
            if (!t.empty()) h.SetField(field, Variant(t));
        });
    };
    // Returns a reader rather than a value, so the column is read inside the Step of its own
    // field.
    const auto column = [&](const char* name) { return [&row, name] { return NzTrimStr(row.field(name)); }; };

    set("WizFileID", [&] { return Variant(c.WizID); });
    set("Number", [&] { return row.field("DocEntry"); });
    set("DocType", [&] { return Variant(a.DocKind); });
    set("Reference1", [&] { return row.field("DocNum"); });
    set("DocDate", [&] { return row.field("DocDate"); });
    set("DocDueDate", [&] { return row.field("DocDueDate"); });
    setText("AccountKey", [&] { return parentCard; });
    setText("OrigAccKey", [&] { return cardCode; });
    setText("CardName", [&] { return RemoveQuotes(Variant(NzTrimStr(row.field("CardName")))); });

    // A query without an address source has no city column: the city is empty.
    std::string city;
    if (a.AddressFrom >= 1 && a.AddressFrom <= 4) e.Step([&] { city = NzTrimStr(row.field("CardCity")); });
    if (a.AddressFrom == 1 || a.AddressFrom == 2) {
        const std::string col = DocAddressColumn(cols, a.AddressFrom);
        setText("Address", [&] {
            const std::string t = NzTrimStr(row.field(col));
            // Line breaks are converted only in a non-empty address; the address column depends on
            // the source position through DocAddressColumn.
            return t.empty() ? t : ConvertLineBreaks(Variant(t)).toString();
        });
    } else if (a.AddressFrom == 3 || a.AddressFrom == 4) {
        setText("Address", [&] {
            const Variant none = Variant::null();
            std::string addr =
                JoinAddress(row.field(DocAddressColumn(cols, a.AddressFrom)), none, none, none, none);
            // The city is joined on only when the address has text, AppendCity is set and a city
            // was read; an empty address stays unset.
            if (!addr.empty() && a.AppendCity && !city.empty())
                addr = JoinAddress(Variant(addr), Variant(city), none, none, none);
            return addr;
        });
    }
    setText("City", [&] { return city; });
    setText("Phone1", column("Phone1"));
    setText("Phone2", column("Phone2"));
    set("Copies", [] { return Variant(int16_t{1}); });
    set("TotalCrates", [] { return Variant(int16_t{1}); });
    set("Include", [&] { return Variant(a.FastWay || c.Values.SingleDoc); });
    set("ObjType", [&] { return Variant(c.ObjType); });
    if (!cols.NumAtCardCol.empty()) setText("NumAtCard", column("NumAtCard"));
    if (a.Drafts) set("IsDraft", [] { return Variant(true); });
    set("StampNum", [&] { return Variant(c.Values.Line0Copies); });
    if (!cols.StampNumCol.empty()) setText("StampNum", column("StampNum"));
    // TrackNo is read only from SBOVer position 3 upward, and only when the query has the column.
    if (a.SBOVer >= 3 && !cols.TrackNoCol.empty()) setText("TrackNo", column("TrackNo"));
    if (!c.Values.BoxesCol.empty() && c.Values.ReadBoxes) {
        e.Step([&] {
            const Variant& boxes = row.field("Boxes");
            if (boxes.isNull()) return;
            const std::string t = boxes.toString();
            double n = 0;
            // Boxes is written only when its text parses as a number, so a non-numeric value
            // leaves the field unset rather than failing.
            if (!t.empty() && parseVbNumber(t, n)) h.SetField("Boxes", Variant(n));
        });
    }
    if (!cols.TrnspCodeCol.empty()) {
        set("TrnspCode", [&] { return row.field("TrnspCode"); });
        setText("TrnspName", column("TrnspName"));
    }
    if (cols.HasContact) {
        for (const char* f : {"CntctName", "CntctTel1", "CntctTel2", "CntctNotes1", "CntctMobile"})
            setText(f, column(f));
    }
    if (!cols.CommentsCol.empty()) setText("Comments", column("Comments"));
    // User-defined header and card fields are each read from the query column named by their
    // caption and written to the temporary field of the same name.
    for (const auto* list : {&c.Options.HeaderFields, &c.Options.CardFields})
        for (const UfdLabelField& f : *list)
            setText(f.Caption, [&] { return NzTrimStr(row.field(f.Caption)); });

    // Failures of single fields above do not change the result; only the Update decides it.
    return e.Step([&] { h.Update(); });
}

}  // namespace orvi
