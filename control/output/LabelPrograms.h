// The external label programs a label run drives by automation, each behind
// the same six operations: open a label file, close the open label, set a
// variable, print copies, page break and end of run. Which members each
// program is sent, in which order and with which arguments is fixed here;
// the run decides when each operation happens.
//
// Operations of NiceLabel and FastLabel set the run's step number before the
// member they send, so a failure names the step; which numbers depends on
// whether the label is the item label or a head or line label (LabelSteps).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Automation.h"

namespace orvi {

// The label output codes of the four programs.
inline constexpr int16_t kCodeSoft = 2;
inline constexpr int16_t kBarTender = 4;
inline constexpr int16_t kNiceLabel = 5;
inline constexpr int16_t kFastLabel = 7;

// The step numbers an operation sets, by the kind of label it works on.
struct LabelSteps {
    int16_t sessionEnd;       // NiceLabel LabelSessionEnd while closing
    int16_t close;            // NiceLabel LabelClose while closing
    int16_t closePrint;       // FastLabel LabelPrint while closing
    int16_t open;             // opening (NiceLabel, FastLabel)
    int16_t sessionStart;     // NiceLabel LabelSessionStart after opening
    int16_t print;            // printing (NiceLabel)
    bool fastLabelPrintStep;  // FastLabel's printing sets the step too
};
inline constexpr LabelSteps kItemLabelSteps{3, 4, 4, 5, 6, 8, false};
inline constexpr LabelSteps kHeadLineLabelSteps{13, 14, 13, 15, 16, 18, true};

class LabelProgram {
public:
    virtual ~LabelProgram() = default;

    virtual void Open(const std::string& file, const LabelSteps& steps) = 0;
    virtual void Close(const LabelSteps& steps) = 0;
    // CodeSoft takes the raw value, the others the formatted text.
    virtual void SetVar(const std::string& name, const Variant& raw, const std::string& text) = 0;
    virtual void Print(int16_t copies, const LabelSteps& steps) = 0;
    virtual void PageBreak() = 0;
    virtual void EndRun() = 0;
    // FastLabel starts a new record of the open label; the others have none.
    virtual void AddRecord() {}
    // The value a blank line label's variables get.
    virtual const char* BlankValue() const { return "."; }
    // NiceLabel's handle of the open label; 0 for the other programs.
    virtual int16_t LabelID() const { return 0; }
    // After a failure: closes the open label without printing anything more
    // and ends the program where it can be told to; errors of these calls are
    // ignored (the run has already failed).
    virtual void Abandon() = 0;
};

// The program identifier of a label output code; "" for a code that names none.
std::string LabelProgramProgId(int16_t code);
// The program's name as users know it ("NiceLabel"); "" for none.
std::string LabelProgramName(int16_t code);

// Creates the program of the code through the registry. A code that names no
// program, or a program not registered on this system, raises VbError 429
// whose text names the program and points to the HTML label page. step is
// the run's step number, which the program's operations set; a4 is the A4
// mode (NiceLabel prints in sessions).
std::unique_ptr<LabelProgram> CreateLabelProgram(int16_t code, const automation::Registry& registry,
                                                 int16_t& step, bool a4);

}  // namespace orvi
