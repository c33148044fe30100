// The label fields of the card: one per index 0 to 69, each a check box
// ChkFldSend(i) that puts the field on the label, a label LblFldName(i) whose
// caption is the field's column name and whose Tag is its kind, and a label
// LblFldDesc(i) with the field's description whose Tag is the record column
// the label output reads. Captions and kinds of LblFldName are the same in
// both languages: the label query takes column names from them.
#pragma once

#include <array>
#include <cstdint>

namespace orvi {

struct LabelField {
    int index;
    const char* column;  // LblFldName caption
    const char*
        kind;  // LblFldName tag: "1" text, "2" price, "3" date, "5" expression, "7" parameter, "" none
    const char* record;   // LblFldDesc tag: the record column
    const char* hebrew;   // LblFldDesc caption in the design
    const char* english;  // ChkFldSend tag: the English description (for 43 to 46 the column alias)
    int tab;              // 5 "Label Fields" or 7 "More label fields"
};

extern const std::array<LabelField, 70> kLabelFields;

}  // namespace orvi
