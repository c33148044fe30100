// What the card's commands call on in the selection, label output, delivery
// log and packing parts: the forms they open and the pages and label runs
// they start. Each member is filled where its part is written; a member left
// empty raises Basic error 445 "<name> is not available in this version",
// which the calling command reports like any other error. Tests put a
// recording double in the members.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "control/data/LabelsQuery.h"
#include "control/import/PrepareDocLabels.h"
#include "control/output/PrintLabelsByOLE.h"

namespace orvi {

class MainCard;

inline constexpr int kNotAvailableInVersion = 445;

// The arguments of a label run through an external label program, with the
// label query it runs over.
struct PrintLabelsByOLEArgs : LabelProgramRunArgs {
    LabelQueryType queryType = LabelQueryType::Items;

    bool operator==(const PrintLabelsByOLEArgs&) const = default;
};

struct CardServices {
    // The company readers of the document preparation, with their options
    // read from the card now.
    std::function<orvi::DocPrepReaders(MainCard&)> DocReaders;
    // The forms, each shown modally in its one instance; the card has set
    // the shared values the form reads before the call.
    std::function<void(MainCard&)> frmSelectDocItem;
    std::function<void(MainCard&)> frmDocPacking;
    std::function<void(MainCard&)> frmDLog;
    // The HTML label page and the HTML check list of the label query over the
    // database, shown in the page window.
    std::function<void(MainCard&, const std::string& dbPath, LabelQueryType type)> ShowLabFile;
    std::function<void(MainCard&, const std::string& dbPath, LabelQueryType type)> ShowListFile;
    // Labels of the label query printed through an external label program.
    std::function<void(MainCard&, const PrintLabelsByOLEArgs& args)> PrintLabelsByOLE;
    // The HTML page of the documents and lines of the database (only the
    // selected ones when onlySelected), shown in the page window.
    std::function<void(const std::string& dbPath, bool onlySelected)> OpenSelectDocHTML;
};

[[noreturn]] void ServiceNotAvailable(const char* name);

// Calls a member of CardServices; raises 445 when it is empty.
template <class F, class... Args>
void CallService(const F& member, const char* name, Args&&... args) {
    if (!member) ServiceNotAvailable(name);
    member(std::forward<Args>(args)...);
}

}  // namespace orvi
