// What the document import takes from the card, read once when a run starts
// (the card's table-driven reader fills it), and the working values derived
// from it before any document is read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "control/data/DocFieldNames.h"
#include "control/data/UfdLabelFields.h"

namespace orvi {

struct DocImportOptions {
    std::string Line0Copies = "1";  // txtLine0Copies
    std::string RefPref;            // txtRefPref
    std::string FromDocNum;         // txtFromDocNum
    std::string ToDocNum;           // txtToDocNum
    bool ReadBoxes = false;         // chkReadBoxes
    int16_t BoxesFrom = -1;         // cmbBoxesFrom position
    std::string BoxesFld;           // txtBoxesFld: a header column typed by the user
    bool CopyByItmGrp = false;      // chkCopyByItmGrp
    int16_t CopyGroupIndex = -1;    // cmbCopyByItmGrp position
    int32_t ItmCopyGroup = 0;       // cmbCopyByItmGrp's ItemData of that position: the item property number
    std::string GroupCopies;        // txtCopyByItmGrp
    bool OnlyWH = false;            // chkOnlyWH
    std::string WH;                 // txtWH
    // User fields of the label fields: document header, business partner, document line.
    std::vector<UfdLabelField> HeaderFields, CardFields, LineFields;
};

// The working values of one kind's import.
struct DocImportValues {
    std::string Line0Copies;
    bool SingleDoc = false;
    bool ReadBoxes = false;
    bool CopyByItmGrp = false;
    int32_t ItmCopyGroup = 0;
    int16_t GroupCopies = 1;
    bool OnlyWH = false;
    std::string WhsFilter;
    DocFieldNames Cols;
    std::string BoxesCol;
    // The document numbers of the condition, the prefix joined to a number given.
    std::string FromNum, ToNum;
};

// txtLine0Copies: the text when it is a number, else "1".
std::string Line0CopiesOf(const std::string& text);
// One document asked for: a from-number equal to the to-number.
bool SingleDocOf(const std::string& fromNum, const std::string& toNum);
// txtCopyByItmGrp: a whole number (rounded half to even) when numeric, else 1.
int16_t GroupCopiesOf(const std::string& text);
// The header column of the box count by cmbBoxesFrom: -1 or 0 the stamp
// number, 1 the tracking number, 2 the typed column; "" for any other.
std::string BoxesColOf(int16_t boxesFrom, const std::string& typedColumn, const DocFieldNames& cols);
// The reference prefix joined to a number; "" when no number is given.
std::string DocNumberWithPrefix(const std::string& prefix, const std::string& number);

// All working values for docKind and version sboVer. Refuses, with an
// OptionsError naming the control, what the company query cannot take: a
// document number that is not a number, a typed boxes column that is not a
// column name, copies by property without a property chosen.
DocImportValues ResolveDocImportOptions(const DocImportOptions& o, int16_t docKind, int16_t sboVer);

}  // namespace orvi
