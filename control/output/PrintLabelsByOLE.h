// A label run through an external label program: the label query over the
// temporary document database, walked once; for each record the right label
// file is opened (only when it changes), its variables filled from the
// record's columns and the copies printed, with an optional head label per
// document, line label and blank line label after each item label.
//
// The run's texts stay as the user typed them and are converted in the run,
// so a bad value fails at the step that converts it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "control/data/LabelsQuery.h"
#include "control/data/Progress.h"
#include "platform/automation/Automation.h"

namespace orvi {

// What the command that starts a run gives it: the run's label file,
// copies, program, database and extra labels.
struct LabelProgramRunArgs {
    // Used when the record names no label file of its own.
    std::string labelFile;
    // 1 or more: copies of every item label; below 1: each record's Copies.
    int16_t copies = 0;
    // The label output code (GetLabelSoftwareType).
    int16_t labelSoftware = 0;
    std::string dbPath;
    bool headLabel = false;
    bool lineLabel = false;
    bool blankLineLabel = false;
    bool newPagePerItem = false;
    // Replaces every "/" of text values; "" for none.
    std::string separator;
    // Copies of a head label, as typed (not a number gives 1).
    std::string headCopies;

    bool operator==(const LabelProgramRunArgs&) const = default;
};

// The run's arguments with the settings read from the card at its start.
struct LabelProgramRunOptions : LabelProgramRunArgs {
    // As typed: seconds to wait after each record ("" for none), the width at
    // which text values wrap (not a number gives no wrapping), the price
    // pattern ("" gives "0.00").
    std::string printDelay;
    std::string maxChars;
    std::string priceFormat;
    // NiceLabel prints in sessions (the A4 printer is chosen).
    bool a4 = false;
    std::string headLabelFile;
    std::string lineLabelFile;

    // The label fields that take part, in index order.
    struct Field {
        std::string column;    // the query column
        std::string variable;  // the label's variable
        std::string kind;      // "2" price, "3" date, other text
        bool operator==(const Field&) const = default;
    };
    std::vector<Field> fields;

    LabelQueryInputs query;
};

// What the run needs besides its options: the programs this system can
// create, the progress shown on the card, and the wait between records.
struct LabelProgramRunServices {
    const automation::Registry& programs;
    Progress& progress;
    std::function<void(int16_t seconds)> wait;
};

// Prints the run. Returns true when every label was handed to the program
// (the status line then reads language text 44), false when the user stopped
// it (text 89; what was handed over is printed). A failure closes the open
// label without printing more and throws OperationError titled language text
// 1: "<description> In Line <step>, LabelID = <id>, Var = <name>, Value = <value>".
bool PrintLabelsByOLE(const LabelProgramRunOptions& options, const LabelProgramRunServices& services);

}  // namespace orvi
