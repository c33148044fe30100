/*
 * Adapts each of the four automation label programs to the LabelProgram operations and picks one
 * by label output code. A fixed table maps each code to its program identifier and user name.
 * CreateLabelProgram looks the code up, checks that the registry knows the identifier, creates the
 * application object and wraps it in the matching adapter. Each adapter owns the application
 * object and keeps the document, format or label handle that Open obtains. NiceLabel and FastLabel
 * write the run's step number through a reference they hold, so that variable must outlive the
 * adapter. Abandon swallows every error, so a failed run can still release what is open.
 */
#include "control/output/LabelPrograms.h"

#include <array>
#include <vector>

namespace orvi {

namespace {

using automation::Object;
using Args = std::vector<Variant>;

// Forwards to the object's call with the arguments gathered in a vector, so adapters can pass
// brace lists; no arguments by default.
Variant Call(Object& o, std::string_view member, Args args = {}) {
    return o.call(member, args);
}

// Runs a clean-up call whose failure no longer matters.
template <class F>
void Quietly(F&& f) {
    // Exceptions of any type are swallowed; only the Abandon members use this.
    try {
        f();
    } catch (...) {
    }
}

// CodeSoft: the document is the program's active document; variables are
// items of its Variables collection and take the value with its type.
class CodeSoft final : public LabelProgram {
public:
    explicit CodeSoft(std::unique_ptr<Object> app) : app_(std::move(app)) {}

    // The program is hidden first, then the file is opened through its ActiveDocument object,
    // which every later operation works on.
    void Open(const std::string& file, const LabelSteps&) override {
        app_->put("Visible", Variant(false));
        doc_ = app_->getObject("ActiveDocument", {});
        Call(*doc_, "Open", {Variant(file)});
    }
    void Close(const LabelSteps&) override {
        Call(document(), "FormFeed");
        Call(document(), "Close", {Variant(int16_t{0})});
    }
    void SetVar(const std::string& name, const Variant& raw, const std::string&) override {
        // The variable is looked up by name in Variables on every call, and its Value takes the
        // raw Variant with its own type.
        const Args key{Variant(name)};
        document().getObject("Variables", key)->put("Value", raw);
    }
    void Print(int16_t copies, const LabelSteps&) override {
        Call(document(), "PrintLabel", {Variant(copies)});
    }
    void PageBreak() override { Call(document(), "FormFeed"); }
    void EndRun() override { Call(document(), "FormFeed"); }
    const char* BlankValue() const override { return ""; }
    void Abandon() override {
        // Only when Open got as far as fetching the document; the same Close with 0 as Close
        // sends, but without the FormFeed.
        if (doc_) Quietly([&] { Call(*doc_, "Close", {Variant(int16_t{0})}); });
    }

private:
    // The document object, or the program's error for a label never opened.
    Object& document() {
        // Any operation other than Open or Abandon reaches this when doc_ is still null, and gets
        // Basic's error 91.
        if (!doc_) throw VbError(91, "Object variable or With block variable not set");
        return *doc_;
    }

    std::unique_ptr<Object> app_;
    std::shared_ptr<Object> doc_;
};

// BarTender: labels are formats opened from the program's Formats collection.
class BarTender final : public LabelProgram {
public:
    explicit BarTender(std::unique_ptr<Object> app) : app_(std::move(app)) {}

    void Open(const std::string& file, const LabelSteps&) override {
        app_->put("Visible", Variant(false));
        formats_ = app_->getObject("Formats", {});
        const Args args{Variant(file), Variant(false), Variant("")};
        // The format is whatever Open on the Formats collection returns, called with the file and
        // two fixed further arguments.
        format_ = formats_->callObject("Open", args);
    }
    void Close(const LabelSteps&) override { Call(format(), "Close", {Variant(int16_t{1})}); }
    void SetVar(const std::string& name, const Variant&, const std::string& text) override {
        Call(format(), "SetNamedSubStringValue", {Variant(name), Variant(text)});
    }
    void Print(int16_t copies, const LabelSteps&) override {
        // The copy count is a property set before each PrintOut, not an argument of it.
        format().put("IdenticalCopiesOfLabel", Variant(copies));
        Call(format(), "PrintOut", {Variant(true), Variant(false)});
    }
    void PageBreak() override {}
    // Quits the whole application, so no further operation can follow EndRun.
    void EndRun() override { Call(*app_, "Quit", {Variant(int16_t{1})}); }
    void Abandon() override {
        // Close and Quit are wrapped separately, so Quit is still sent when closing the format
        // fails.
        if (format_) Quietly([&] { Call(*format_, "Close", {Variant(int16_t{1})}); });
        Quietly([&] { Call(*app_, "Quit", {Variant(int16_t{1})}); });
    }

private:
    Object& format() {
        if (!format_) throw VbError(91, "Object variable or With block variable not set");
        return *format_;
    }

    std::unique_ptr<Object> app_;
    std::shared_ptr<Object> formats_;
    std::shared_ptr<Object> format_;
};

// NiceLabel: labels are handles the program gives; in A4 mode every label
// prints within a session, so a page break ends the session and starts another.
class NiceLabel final : public LabelProgram {
public:
    // step refers to the run's step variable; a4 switches printing to the session members.
    NiceLabel(std::unique_ptr<Object> app, int16_t& step, bool a4)
        : app_(std::move(app)), step_(step), a4_(a4) {}

    void Open(const std::string& file, const LabelSteps& s) override {
        step_ = s.open;
        // The step is set before the member is sent, so a failure here reports it: 5 for an item
        // label, 15 for a head or line label.
        id_ = Call(*app_, "LabelOpen", {Variant(file)}).toInteger();
        if (a4_) {
            step_ = s.sessionStart;
            Call(*app_, "LabelSessionStart", {Variant(id_)});
        }
    }
    // In A4 mode the session is ended before the label is closed. For an item label the steps are
    // 3 and then 4.
    void Close(const LabelSteps& s) override {
        if (a4_) {
            step_ = s.sessionEnd;
            Call(*app_, "LabelSessionEnd", {Variant(id_)});
        }
        step_ = s.close;
        Call(*app_, "LabelClose", {Variant(id_)});
    }
    void SetVar(const std::string& name, const Variant&, const std::string& text) override {
        Call(*app_, "LabelSetVar",
             {Variant(id_), Variant(name), Variant(text), Variant(int16_t{-9999}), Variant(int16_t{-9999})});
    }
    void Print(int16_t copies, const LabelSteps& s) override {
        step_ = s.print;
        // The quantity goes as text, for example 3 copies become "3,0"; in A4 mode it prints into
        // the open session.
        const Variant quantity(std::to_string(copies) + ",0");
        Call(*app_, a4_ ? "LabelSessionPrint" : "LabelPrint", {Variant(id_), quantity});
    }
    void PageBreak() override {
        // Outside A4 mode there is nothing to do. In A4 mode, ending the session prints what it
        // holds, and a new one is started on the same handle. The step is left unchanged.
        if (!a4_) return;
        Call(*app_, "LabelSessionEnd", {Variant(id_)});
        Call(*app_, "LabelSessionStart", {Variant(id_)});
    }
    void EndRun() override {
        if (a4_) {
            // EndRun uses fixed steps 10, 11 and 12 whatever the kind of label.
            step_ = 10;
            Call(*app_, "LabelSessionEnd", {Variant(id_)});
        }
        step_ = 11;
        Call(*app_, "LabelClose", {Variant(id_)});
        step_ = 12;
        Call(*app_, "Quit");
    }
    int16_t LabelID() const override { return id_; }
    // The session is not ended: ending it prints what it holds.
    void Abandon() override {
        // id_ is still 0 when Open never got a handle, so only Quit is attempted.
        if (id_ != 0) Quietly([&] { Call(*app_, "LabelClose", {Variant(id_)}); });
        Quietly([&] { Call(*app_, "Quit"); });
    }

private:
    std::unique_ptr<Object> app_;
    int16_t& step_;
    bool a4_;
    int16_t id_ = 0;
};

// FastLabel: one label is open at a time and collects records; LabelPrint
// prints the records it holds, so it closes the label too.
class FastLabel final : public LabelProgram {
public:
    FastLabel(std::unique_ptr<Object> app, int16_t& step) : app_(std::move(app)), step_(step) {}

    void Open(const std::string& file, const LabelSteps& s) override {
        step_ = s.open;
        // No handle is kept: FastLabel works on its single open label.
        Call(*app_, "LabelOpen", {Variant(file), Variant("")});
    }
    void Close(const LabelSteps& s) override {
        // Closing is printing: LabelPrint prints the collected records and closes the label. The
        // step is 4 for an item label and 13 for a head or line label.
        step_ = s.closePrint;
        Call(*app_, "LabelPrint");
    }
    void SetVar(const std::string& name, const Variant&, const std::string& text) override {
        Call(*app_, "LabelSetVar", {Variant(name), Variant(text)});
    }
    void Print(int16_t copies, const LabelSteps& s) override {
        if (s.fastLabelPrintStep) step_ = s.print;
        // Nothing prints here; LabelQty only sets the count that the next LabelPrint from Close,
        // PageBreak or EndRun uses. The step is set only for head and line labels (18).
        app_->put("LabelQty", Variant(copies));
    }
    // A page break prints the records held so far.
    void PageBreak() override { Call(*app_, "LabelPrint"); }
    void EndRun() override {
        step_ = 10;
        Call(*app_, "LabelPrint");
    }
    void AddRecord() override { Call(*app_, "AddRecord"); }
    // Nothing: FastLabel closes a label only by printing it, and has no Quit.
    void Abandon() override {}

private:
    std::unique_ptr<Object> app_;
    int16_t& step_;
};

struct Program {
    int16_t code;
    const char* progId;
    const char* name;
};
// The codes 2, 4, 5 and 7 are the only ones with a program; Find scans this table.
constexpr std::array<Program, 4> kPrograms{{
    {kCodeSoft, "LPPX.Application", "CodeSoft"},
    {kBarTender, "BarTender.Application", "BarTender"},
    {kNiceLabel, "NiceLabel.Application", "NiceLabel"},
    {kFastLabel, "FastLabel.FastLabelX", "FastLabel"},
}};

// Any other code, such as 3, gives nullptr, which the callers turn into "" or an error.
const Program* Find(int16_t code) {
    for (const Program& p : kPrograms)
        if (p.code == code) return &p;
    return nullptr;
}

}  // namespace

std::string LabelProgramProgId(int16_t code) {
    const Program* p = Find(code);
    return p ? p->progId : "";
}

std::string LabelProgramName(int16_t code) {
    const Program* p = Find(code);
    return p ? p->name : "";
}

std::unique_ptr<LabelProgram> CreateLabelProgram(int16_t code, const automation::Registry& registry,
                                                 int16_t& step, bool a4) {
    const Program* p = Find(code);
    if (!p)
        throw VbError(automation::kCannotCreateObject,
                      "The label output code " + std::to_string(code) +
                          " names no label program; labels print here through the HTML label page.");
    // Checked before create, so the error text names the missing program and its identifier.
    if (!registry.has(p->progId))
        throw VbError(automation::kCannotCreateObject,
                      std::string("The label program ") + p->name + " (" + p->progId +
                          ") does not exist on this system; labels print here through the HTML label page.");
    std::unique_ptr<Object> app = registry.create(p->progId);
    // Find has already rejected unknown codes, so default is reached only by kFastLabel.
    switch (code) {
        case kCodeSoft:
            return std::make_unique<CodeSoft>(std::move(app));
        case kBarTender:
            return std::make_unique<BarTender>(std::move(app));
        case kNiceLabel:
            return std::make_unique<NiceLabel>(std::move(app), step, a4);
        default:
            return std::make_unique<FastLabel>(std::move(app), step);
    }
}

}  // namespace orvi
