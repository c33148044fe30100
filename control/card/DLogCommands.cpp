/*
 * Fills the card's two form services so that each shows the card's kept form. The packing form
 * also gets ports back into the card's document label printing and into the sound player.
 */
#include "control/card/DLogCommands.h"

#include "control/card/CardServices.h"
#include "control/card/DocCommands.h"
#include "control/card/KeptForm.h"
#include "control/card/MainCard.h"
#include "control/card/SoundAndWait.h"
#include "control/dlog/frmDLog.h"
#include "control/dlog/frmDocPacking.h"

namespace orvi {

void ConnectDLogCommands(MainCard& card) {
    card.Services().frmDocPacking = [](MainCard& c) {
        frmDocPacking& form = KeptForm<frmDocPacking>(c);
        // The card is captured by reference because the kept form holds this callback after the
        // opener has returned.
        form.PrintByDoc = [&c](int16_t index, int16_t copies) { PrintByDoc(c, index, copies); };
        form.PlaySound = [](const std::string& path) { PlaySoundFile(path); };
        form.Show();
    };
    card.Services().frmDLog = [](MainCard& c) { KeptForm<frmDLog>(c).Show(); };
}

}  // namespace orvi
