/*
 * Carries out one label run. PrintLabelsByOLE builds a Run, whose Go calls Walk and turns any
 * exception into an OperationError naming the last step, label, variable and value. Walk opens the
 * database and the labels query, and creates the label program. It then walks the records once,
 * switching label files through the program's Close and Open only when the file changes, and fills
 * variables through Fill or FillBlank before each Print. step_, var_ and value_ exist for that
 * error text.
 */
#include "control/output/PrintLabelsByOLE.h"

#include <cmath>
#include <memory>

#include "control/data/Address.h"
#include "control/data/Convert.h"
#include "control/data/ConvertUtf8.h"
#include "control/data/LangText.h"
#include "control/data/OperationError.h"
#include "control/output/LabelPrograms.h"
#include "platform/jet/Database.h"
#include "platform/jet/VbFormat.h"

namespace orvi {

namespace {

// A record's value; a missing one (Null) is the empty text.
Variant Nz(const Variant& v) {
    return v.isNull() ? Variant(std::string()) : v;
}

// A column holding a count or an identifier; a missing value counts as 0.
int32_t NzLong(const Variant& v) {
    return v.isNull() || v.isEmpty() ? 0 : v.toLong();
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. For example, "1/2" with "/" to "-" gives "1-2".
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class Run {
public:
    Run(const LabelProgramRunOptions& o, const LabelProgramRunServices& s) : o_(o), s_(s) {}

    bool Go() {
        try {
            return Walk();
        } catch (const std::exception& e) {
            // step_, var_ and value_ hold whatever was last set before the failure. For example, a
            // failed SetVar reports step 7 together with that field's variable and formatted
            // value.
            const std::string text = std::string(e.what()) + " In Line " + std::to_string(step_) +
                                     ", LabelID = " + std::to_string(program_ ? program_->LabelID() : 0) +
                                     ", Var = " + var_ + ", Value = " + value_;
            // The open label is abandoned before the error is raised, so nothing more is printed.
            if (program_) program_->Abandon();
            throw OperationError(LangText(1), text);
        }
    }

private:
    bool Walk() {
        step_ = 0;
        // An empty printDelay means no wait; any other text is converted here, inside the try, so
        // a bad value is reported at step 0.
        const int16_t delay = o_.printDelay.empty() ? 0 : Variant(o_.printDelay).toInteger();
        const Variant width(o_.maxChars);
        // A maxChars that does not look numeric gives 0, which turns off wrapping in Text.
        width_ = width.looksNumeric() ? width.toInteger() : 0;
        const Variant headCopies(o_.headCopies);
        // A headCopies that does not look numeric gives one copy of each head label.
        const int16_t headCopyCount = headCopies.looksNumeric() ? headCopies.toInteger() : 1;
        priceFormat_ = TrimBlanks(o_.priceFormat);
        if (priceFormat_.empty()) priceFormat_ = "0.00";

        jet::Database db = jet::Database::Open(o_.dbPath);
        jet::Recordset rs = db.OpenRecordset(BuildLabelsQuery(o_.query));
        step_ = 1;
        s_.progress.Fraction(0);
        step_ = 2;
        program_ = CreateLabelProgram(o_.labelSoftware, s_.programs, step_, o_.a4);
        std::string previousFile;
        int32_t counter = 0;
        // An empty query is an error, raised after the label program has been created.
        if (rs.Eof()) throw VbError(3021, "No current record.");
        // Moving to the last record first lets RecordCount cover every row. The total feeds the
        // progress fraction.
        rs.MoveLast();
        const long total = rs.RecordCount();
        rs.MoveFirst();

        // Starting at -1 makes the first record start a head label, unless both of its values are
        // -1.
        int32_t previousWizFileID = -1;
        int32_t previousNumber = -1;
        bool fresh = true;
        bool stopped = false;
        while (!rs.Eof()) {
            // A head label when the document changes.
            if (o_.headLabel) {
                const int32_t wizFileID = rs.Field("WizFileID").toLong();
                const int32_t number = rs.Field("Number").toLong();
                if (wizFileID != previousWizFileID || number != previousNumber) {
                    previousWizFileID = wizFileID;
                    previousNumber = number;
                    // A non-empty previousFile means a label file is open, so it is closed before
                    // the head label file is opened.
                    if (!previousFile.empty()) program_->Close(kHeadLineLabelSteps);
                    program_->Open(o_.headLabelFile, kHeadLineLabelSteps);
                    step_ = 17;
                    Fill(rs, true);
                    program_->Print(headCopyCount, kHeadLineLabelSteps);
                    fresh = true;
                    // With previousFile now the head label file, the item label below reopens its
                    // own file.
                    previousFile = o_.headLabelFile;
                }
            }

            // The item label, opened only when its file changes.
            const std::string file = ItemLabelFile(rs);
            if (file.empty())
                throw VbError(
                    kNoLabelFile,
                    "The record names no label file of its own and no default label file is given.");
            // Consecutive records with the same item label file stay in one open label, adding
            // records instead of reopening.
            if (file != previousFile) {
                if (!previousFile.empty()) program_->Close(kItemLabelSteps);
                program_->Open(file, kItemLabelSteps);
                fresh = true;
                previousFile = file;
            }
            // fresh means the open label has no record filled yet. Otherwise AddRecord starts a
            // new one for this record.
            if (!fresh) program_->AddRecord();
            step_ = 7;
            Fill(rs, true);
            s_.progress.Pump();
            stopped = s_.progress.StopRequested();
            // A fixed count of 1 or more wins; otherwise the record's Copies is used, with Null
            // read as 0, and it must fit an int16.
            const int16_t copies = o_.copies >= 1 ? o_.copies : toInt16Checked(NzLong(rs.Field("Copies")));
            program_->Print(copies, kItemLabelSteps);
            fresh = false;
            // A stop is honoured only after this record's item label is printed, and its line
            // label is skipped.
            if (stopped) break;

            // A page break after each item only when no line labels are printed; the next item
            // then fills a fresh record.
            if (!o_.lineLabel && o_.newPagePerItem && !previousFile.empty()) {
                program_->PageBreak();
                fresh = true;
            }

            // The line label, and the blank one after it.
            if (o_.lineLabel) {
                // The line label is filled without slash replacement, the one Fill call that
                // passes false.
                if (!previousFile.empty()) program_->Close(kHeadLineLabelSteps);
                program_->Open(o_.lineLabelFile, kHeadLineLabelSteps);
                step_ = 17;
                Fill(rs, false);
                program_->Print(1, kHeadLineLabelSteps);
                fresh = true;
                // The blank line label is a second record in the same line label file, with every
                // variable set to BlankValue.
                if (o_.blankLineLabel) {
                    program_->AddRecord();
                    step_ = 47;
                    FillBlank();
                    program_->Print(1, kHeadLineLabelSteps);
                }
                // With previousFile now the line label file, the next item reopens its item label
                // file.
                previousFile = o_.lineLabelFile;
            }

            ++counter;
            // For example, the 3rd record of 12 reports 0.25.
            s_.progress.Fraction(static_cast<double>(counter) / static_cast<double>(total));
            // Waits only for a non-zero delay and only when a wait function was supplied.
            if (delay != 0 && s_.wait) s_.wait(delay);
            rs.MoveNext();
        }

        program_->EndRun();
        s_.progress.Message(LangText(stopped ? 89 : 44));
        rs.Close();
        program_.reset();
        return !stopped;
    }

    // The record's own label file by its account's definitions, else the default.
    std::string ItemLabelFile(jet::Recordset& rs) {
        // The record's own OrigAccLabel comes first; account labels are consulted only when it is
        // empty.
        std::string v = Nz(rs.Field("OrigAccLabel")).toString();
        if (v.empty()) {
            const int32_t fldID = NzLong(rs.Field("FldID"));
            const int32_t maxLen = NzLong(rs.Field("FldMaxLen"));
            const Variant label2 = rs.Field("Label2Name");
            // A second label applies only with a positive FldID and FldMaxLen and a Label2Name
            // present. FldID 1 keys on ItemKey, 2 on BarCode, and any other value is an error.
            if (fldID > 0 && maxLen > 0 && !label2.isNull()) {
                const char* keyColumn = fldID == 1 ? "ItemKey" : fldID == 2 ? "BarCode" : nullptr;
                if (!keyColumn)
                    throw VbError(3265, "The second label's key field " + std::to_string(fldID) +
                                            " names no column of the label query.");
                const std::string key = Nz(rs.Field(keyColumn)).toString();
                // The key's length is taken after Utf8ToChars. For example, with FldMaxLen 8, a
                // 9-long key picks Label2Name and an 8-long one picks AccountLabel.
                v = static_cast<int32_t>(Utf8ToChars(key).size()) > maxLen
                        ? label2.toString()
                        : Nz(rs.Field("AccountLabel")).toString();
            } else {
                v = Nz(rs.Field("AccountLabel")).toString();
            }
        }
        // Every empty choice ends at the run's default label file, which may itself be empty
        // (checked by the caller).
        return v.empty() ? o_.labelFile : v;
    }

    // The formatted text of a field's value by its kind.
    std::string Text(const Variant& value, const std::string& kind, bool replaceSlash) const {
        // Price: a numeric value takes the price pattern, so 12.5 with "0.00" gives "12.50";
        // anything else is printed as is.
        if (kind == "2")
            return value.looksNumeric() ? jet::VbFormat(value, priceFormat_).toString() : value.toString();
        if (kind == "3") {
            // Date: numbers are formatted as dates. A non-empty string is parsed as a date, and if
            // parsing throws, the string is printed unchanged.
            if (value.isNumeric()) return jet::VbFormat(value, "dd/mm/yy").toString();
            if (value.type() == Variant::Type::String && !value.toString().empty()) {
                try {
                    return jet::VbFormat(Variant::date(value.toDate()), "dd/mm/yy").toString();
                } catch (const std::exception&) {
                }
            }
            return value.toString();
        }
        std::string text = value.toString();
        // Only plain text is wrapped and slash-replaced; prices and dates never are, so a date
        // keeps the slashes of "dd/mm/yy".
        if (width_ > 0) text = WrapAtSpaces(Variant(text), width_);
        if (replaceSlash && !o_.separator.empty()) text = ReplaceAll(std::move(text), "/", o_.separator);
        return text;
    }

    void Fill(jet::Recordset& rs, bool replaceSlash) {
        for (const auto& f : o_.fields) {
            // Null becomes "" before both the raw value and its text reach SetVar.
            const Variant raw = Nz(rs.Field(f.column));
            var_ = f.variable;
            value_ = Text(raw, f.kind, replaceSlash);
            program_->SetVar(var_, raw, value_);
        }
    }

    void FillBlank() {
        for (const auto& f : o_.fields) {
            var_ = f.variable;
            // The same blank value is used for every field of the blank record.
            value_ = program_->BlankValue();
            program_->SetVar(var_, Variant(value_), value_);
        }
    }

    static constexpr int kNoLabelFile = 53;  // Basic's "File not found"

    const LabelProgramRunOptions& o_;
    const LabelProgramRunServices& s_;
    int16_t step_ = 0;
    int16_t width_ = 0;
    std::string priceFormat_;
    std::string var_;
    std::string value_;
    std::unique_ptr<LabelProgram> program_;
};

}  // namespace

bool PrintLabelsByOLE(const LabelProgramRunOptions& options, const LabelProgramRunServices& services) {
    return Run(options, services).Go();
}

}  // namespace orvi
