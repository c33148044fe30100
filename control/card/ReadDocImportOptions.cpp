/*
 * Fills a DocImportOptions from the card by walking a table that pairs each control name with a
 * way of reading it and a pointer to the member it sets. Each control's value comes back as a
 * Variant, and std::visit converts it to that member's type (text, bool, 16-bit or 32-bit
 * integer). The label-field rows are then read once and filtered into the header, partner and line
 * user fields.
 */
#include "control/card/ReadDocImportOptions.h"

#include <variant>

#include "control/card/ReadUfdLabelFieldRows.h"

namespace orvi {

namespace {

using O = DocImportOptions;

// How a member is read: a text, a tick (Value 1), a list position, or the
// ItemData of the chosen row (0 when no row is chosen).
enum class Read { Text, Ticked, ListIndex, ChosenItemData };

using Member = std::variant<std::string O::*, bool O::*, int16_t O::*, int32_t O::*>;

struct OptionRow {
    const char* control;
    Read read;
    Member member;
};

// cmbCopyByItmGrp appears twice: its list position goes to CopyGroupIndex and the ItemData of its
// chosen row to ItmCopyGroup. A new row's member must have one of the four types in Member.
const OptionRow kRows[] = {
    {"txtLine0Copies", Read::Text, &O::Line0Copies},
    {"txtRefPref", Read::Text, &O::RefPref},
    {"txtFromDocNum", Read::Text, &O::FromDocNum},
    {"txtToDocNum", Read::Text, &O::ToDocNum},
    {"chkReadBoxes", Read::Ticked, &O::ReadBoxes},
    {"cmbBoxesFrom", Read::ListIndex, &O::BoxesFrom},
    {"txtBoxesFld", Read::Text, &O::BoxesFld},
    {"chkCopyByItmGrp", Read::Ticked, &O::CopyByItmGrp},
    {"cmbCopyByItmGrp", Read::ListIndex, &O::CopyGroupIndex},
    {"cmbCopyByItmGrp", Read::ChosenItemData, &O::ItmCopyGroup},
    {"txtCopyByItmGrp", Read::Text, &O::GroupCopies},
    {"chkOnlyWH", Read::Ticked, &O::OnlyWH},
    {"txtWH", Read::Text, &O::WH},
};

Variant readControl(const forms::Control& c, Read read) {
    switch (read) {
        case Read::Text:
            return Variant(c.text());
        case Read::Ticked:
            // Only a Value of exactly 1 counts as ticked; any other value reads as false.
            return Variant(c.property("Value").toLong() == 1);
        case Read::ListIndex:
            return Variant(static_cast<int16_t>(c.listIndex()));
        case Read::ChosenItemData: {
            const int row = c.listIndex();
            // A list index below zero means no row is chosen and gives 0, so itemData is never
            // asked for row -1.
            return Variant(row < 0 ? int32_t{0} : c.itemData(row));
        }
    }
    return {};
}

}  // namespace

DocImportOptions ReadDocImportOptions(const forms::Form& card) {
    DocImportOptions o;
    for (const OptionRow& r : kRows) {
        const Variant v = readControl(card.control(r.control), r.read);
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(o.*member)>;
                // The branch is picked at compile time from the member's type, and the final else
                // covers the int32_t members.
                if constexpr (std::is_same_v<T, std::string>)
                    o.*member = v.toString();
                else if constexpr (std::is_same_v<T, bool>)
                    o.*member = v.toBool();
                else if constexpr (std::is_same_v<T, int16_t>)
                    o.*member = v.toInteger();
                else
                    o.*member = v.toLong();
            },
            r.member);
    }
    // The rows are read once and filtered three times by the letter that marks header, partner or
    // line fields.
    const std::vector<UfdLabelFieldRow> rows = ReadUfdLabelFieldRows(card);
    o.HeaderFields = CollectUFDLabelFields(rows, 'H');
    o.CardFields = CollectUFDLabelFields(rows, 'C');
    o.LineFields = CollectUFDLabelFields(rows, 'L');
    return o;
}

}  // namespace orvi
