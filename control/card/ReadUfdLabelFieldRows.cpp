/*
 * Builds one UfdLabelFieldRow for each LblFldName index, taking the tick from ChkFldSend, the tag
 * and caption from LblFldName and the expression from txtFldExpr.
 */
#include "control/card/ReadUfdLabelFieldRows.h"

namespace orvi {

std::vector<UfdLabelFieldRow> ReadUfdLabelFieldRows(const forms::Form& card) {
    std::vector<UfdLabelFieldRow> rows;
    const std::vector<int> names = card.indexes("LblFldName");
    if (names.empty()) return rows;
    // The vector is sized to the number of indexes so that index i lands at position i. With
    // indexes 0, 1 and 5 there are three rows: 5 is skipped and row 2 keeps its defaults.
    rows.resize(static_cast<size_t>(names.size()));
    for (int i : names) {
        if (i < 0 || static_cast<size_t>(i) >= rows.size()) continue;
        // A row whose ChkFldSend or txtFldExpr is missing keeps its default values.
        if (!card.has("ChkFldSend", i) || !card.has("txtFldExpr", i)) continue;
        UfdLabelFieldRow& r = rows[static_cast<size_t>(i)];
        const forms::Control name = card.control("LblFldName", i);
        r.Ticked = card.control("ChkFldSend", i).property("Value").toLong() == 1;
        r.Tag = name.tag();
        r.Caption = name.caption();
        r.Expression = card.control("txtFldExpr", i).text();
    }
    return rows;
}

}  // namespace orvi
