/*
 * Shows the label designer: the shared values it reads are set first, then the card's one kept
 * designer is shown over the card's controls.
 */
#include "control/card/LabDesignCommand.h"

#include "control/card/CardCommands.h"
#include "control/card/KeptForm.h"
#include "control/card/MainCard.h"
#include "control/data/CardCallbacks.h"
#include "control/data/LangText.h"
#include "control/data/Shared.h"
#include "control/output/frmLabDefM.h"

namespace orvi {

void cmdLabDesign_Click(MainCard& card) {
    const forms::Form f = card.Controls();
    shared().DBPath = f.control("txtDBPath").text();
    // Every child of the card is checked; if several are CardCallbacks, the last one found is left
    // in MainCardRef.
    for (QObject* child : card.children())
        if (auto* callbacks = dynamic_cast<CardCallbacks*>(child)) shared().MainCardRef = callbacks;
    KeptForm<frmLabDefM>(card).Show(f);
}

void ConnectLabDesignCommand(MainCard& card) {
    OnClick(card, "cmdLabDesign", -1,
            [&card] { ReportingErrors(LangText(1), [&card] { cmdLabDesign_Click(card); }); });
}

}  // namespace orvi
