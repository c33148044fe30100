// The layout of the HTML label page: up to seven cells per label (a text
// line or a barcode image drawn from one label field of the card), the
// barcode settings every barcode cell shares, and the page grid. One
// process-wide instance lives in the shared state (CurrentLabelDef); the
// card loads it at start-up and saves it on request, the label designer
// edits it in memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orvi {

struct LabelCell {
    bool UseCell = false;
    // Index of the card's label field (LblFldDesc, LblFldName, ChkFldSend); -1 none.
    int16_t FldID = -1;
    // The label query column of the field; filled in by the page writer, never stored.
    std::string ColumnName;
    // 0 text, 1 barcode image; other values print nothing.
    uint8_t ViewType = 0;
    // 0 "Arial (Hebrew)", 1 "David", 2 "Miriam".
    uint8_t Font = 0;
    uint8_t FontSize = 9;
    // 0 normal, 1 bolder, 2 bold.
    uint8_t FontWeight = 0;
    bool FontUL = false;
    bool FontItalic = false;
    // 0 right, 1 centre, 2 left.
    uint8_t Align = 1;
    // 0 left to right, 1 right to left.
    uint8_t Direction = 1;
    // Printed before the value, followed by one blank; markup the user typed stays markup.
    std::string Prefix;
    // The field is a price field; filled in by the page writer, never stored.
    bool IsPrice = false;
    // Row height in points; 0 or less: none.
    int16_t Height = 0;
    bool Border = false;
};

struct LabelBarDef {
    // Symbology as the designer lists it: -1 no barcode, 0 "CODE-39",
    // 1 "CODE-39 Ascii", 2 "CODE-128", 3 "CODE-128A", 4 "CODE-128B",
    // 5 "EAN-8", 6 "EAN-13", 7 "Interleaved 2 of 5".
    int16_t BarType = 0;
    std::string LeftPrefix;
    // The data is cut to its first LeftLen characters; 0 or less: not cut.
    int16_t LeftLen = 0;
    // Narrow module width and bar height in inches.
    float DimX = 0.01f;
    float WideBarRatio = 2.2f;
    float BarHeight = 0.4f;
    bool C128User = false;
    bool C39Ascii = false;
    // Width and height attributes of the page's images; 0 or less: not written.
    int16_t UserResoX = 100;
    int16_t UserResoY = 50;
    bool CheckDigit = true;
    bool ShowDesc = false;
};

struct LabelDefinition {
    static constexpr int kCellCount = 7;
    std::array<LabelCell, kCellCount> Cells{};
    LabelBarDef Bar;
    // Labels per page, down and across.
    int16_t PageRows = 6;
    int16_t PageCols = 4;
    // The page prints itself once it has loaded.
    bool PageAutoPrint = false;
    // Longest text of a text cell in characters; 0 or less: no limit.
    int16_t MaxTextLen = 0;
    // Top and bottom margins of every label, written unitless into the style sheet.
    int16_t LabTop = 0;
    int16_t LabBottom = 0;
};

}  // namespace orvi
