// The one query from which every label, label page, barcode bitmap and check
// list is printed: item labels from the items marked for printing, or
// document-line labels from the included lines of the included documents of
// the temporary document database (optionally one record per serial number
// and per pack). Its columns follow the ticked label fields; every ticked
// field gives a column named by the field's record column (LabelField::record).
//
// The text is built from LabelQueryInputs alone, which the card fills from its
// controls in one place (ReadLabelQueryInputs); it runs on the temporary
// document database, which links the main and items tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orvi {

enum class LabelQueryType : uint8_t { Items = 1, DocLines = 2 };

inline constexpr int kLabelFieldCount = 70;

struct LabelQueryInputs {
    LabelQueryType type = LabelQueryType::Items;
    // 1 ascending, 2 descending, any other value no direction word.
    uint8_t orderDir = 1;

    // The account (customer) whose definitions item labels take: used only
    // when the flag is set and the key is not empty.
    bool useAccountKey = false;
    std::string accountKey;
    // The company name printed by its field (quotes and commas are dropped).
    std::string companyName;

    // The condition tail on tItems that the item filter controls give (item
    // labels only), "" for none.
    std::string itemsFilter;
    // The sort chosen in the item selection form: an ORDER BY column of
    // tItems and "ASC", "DESC" or "" ("" and "" for the default order).
    std::string itemsOrderField;
    std::string itemsOrderDir;
    // The ORDER BY column of document lines ("" orders by line number).
    std::string linesOrderBy;

    // Label field i is on the label; the expression (kind 5) or the source
    // field (kind 7, "I.", "C.", "H." or "L." and a name) of field i.
    std::array<bool, kLabelFieldCount> ticked{};
    std::array<std::string, kLabelFieldCount> expressions;

    // One record per serial number of a line (document lines only).
    bool useLineSerials = false;
    // One record per pack of a line.
    bool packSplit = false;
};

// The SQL text of the label query.
std::string BuildLabelsQuery(const LabelQueryInputs& in);

}  // namespace orvi
