#include "control/card/DLogCommands.h"

#include "control/card/CardServices.h"
#include "control/card/DocCommands.h"
#include "control/card/MainCard.h"
#include "control/card/SoundAndWait.h"
#include "control/dlog/frmDLog.h"
#include "control/dlog/frmDocPacking.h"

namespace orvi {

namespace {

template <class Form>
Form& kept(MainCard& card) {
    if (auto* form = card.findChild<Form*>(QString(), Qt::FindDirectChildrenOnly)) return *form;
    return *new Form(&card);  // owned by the card
}

}  // namespace

void ConnectDLogCommands(MainCard& card) {
    card.Services().frmDocPacking = [](MainCard& c) {
        frmDocPacking& form = kept<frmDocPacking>(c);
        form.PrintByDoc = [&c](int16_t index, int16_t copies) { PrintByDoc(c, index, copies); };
        form.PlaySound = [](const std::string& path) { PlaySoundFile(path); };
        form.Show();
    };
    card.Services().frmDLog = [](MainCard& c) { kept<frmDLog>(c).Show(); };
}

}  // namespace orvi
