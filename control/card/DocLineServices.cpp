/*
 * Fills the card's two document line services. Each one opens the temporary document database at
 * the given path anew and runs one step on it, with no error reporting of its own.
 */
#include "control/card/DocLineServices.h"

#include "control/card/MainCard.h"
#include "control/import/BuildDocLinePacks.h"
#include "control/import/SetDocLinesCardPrice.h"
#include "platform/jet/Database.h"

namespace orvi {

void ConnectDocLineServices(MainCard& card) {
    CardServices& s = card.Services();
    s.SetDocLinesCardPrice = [](const std::string& tempDocPath) {
        jet::Database db = jet::Database::Open(tempDocPath);
        SetDocLinesCardPrice(db);
    };
    s.BuildDocLinePacks = [](const std::string& tempDocPath) {
        jet::Database db = jet::Database::Open(tempDocPath);
        BuildDocLinePacks(db);
    };
}

}  // namespace orvi
