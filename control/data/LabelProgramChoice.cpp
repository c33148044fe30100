/*
 * Maps a form's OptOLE option buttons to a label output code and opens a file dialog whose filter
 * fits that code. The kChoices table serves both directions: GetLabelSoftwareType walks it by
 * button element, and the two select functions walk it by code to pick a label-file or program
 * filter, then share one dialog helper.
 */
#include "control/data/LabelProgramChoice.h"

#include <exception>
#include <optional>

namespace orvi {

namespace {

struct Choice {
    int element;  // of OptOLE
    int16_t code;
    const char* fileFilter;
    const char* programFilter;
};

// In the order the option buttons are tested.
constexpr Choice kChoices[] = {
    {0, NiceLabel, "All Files (*.*)|*.*|NiceLabel Files (*.lbl)|*.lbl",
     "All Software (*.exe)|*.exe|NiceLabel Software|Nice3.exe"},
    {1, CodeSoft, "All Files (*.*)|*.*|CodeSoft Files (*.lab)|*.lab",
     "All Software (*.exe)|*.exe|CodeSoft Software|Lppa.exe"},
    {2, BarTender, "All Files (*.*)|*.*|BarTender Files (*.btw)|*.btw",
     "All Software (*.exe)|*.exe|BarTender Software|Bartend.exe"},
    {3, DirectPrint, "", ""},
    {4, FastLabel, "All Files (*.*)|*.*|FastLabel Files (*.lbl)|*.lbl",
     "All Software (*.exe)|*.exe|FastLabel Software|fastlbl.exe"},
};

std::string open(const std::string& filter, forms::UiServices& ui) {
    try {
        forms::FileDialogRequest request;
        request.filter = filter;
        // Index 2 selects the second filter pair, which is the program's own files, e.g.
        // "BarTender Files (*.btw)" for code 4.
        request.filterIndex = 2;
        return ui.fileDialog(request).value_or("");
    } catch (const std::exception&) {
        return "";
    }
}

}  // namespace

// The first element whose Value is true wins; an error reading the controls reaches the caller.
int16_t GetLabelSoftwareType(const forms::Form& owner) {
    for (const Choice& c : kChoices)
        if (owner.control("OptOLE", c.element).property("Value").toBool()) return c.code;
    return NoLabelSoftware;
}

std::string SelectLabelFile(int16_t code, forms::UiServices& ui) {
    std::string filter;
    if (code == SoundFiles) filter = "All Files (*.*)|*.*|Sound files (*.wav)|*.wav";
    // A code found in the table replaces the sound filter; DirectPrint, or a code that is neither
    // in the table nor 21, leaves the filter empty.
    for (const Choice& c : kChoices)
        if (c.code == code) filter = c.fileFilter;
    return open(filter, ui);
}

std::string SelectLabelSoftware(const forms::Form& owner, forms::UiServices& ui) {
    int16_t code = NoLabelSoftware;
    try {
        code = GetLabelSoftwareType(owner);
    } catch (const std::exception&) {
        return "";
    }
    std::string filter;
    for (const Choice& c : kChoices)
        if (c.code == code) filter = c.programFilter;
    return open(filter, ui);
}

}  // namespace orvi
