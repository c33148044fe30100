#include "control/card/SelectCommands.h"

#include <QObject>

#include "control/card/CardCommands.h"
#include "control/card/CardServices.h"
#include "control/card/DocCommands.h"
#include "control/card/KeptForm.h"
#include "control/card/MainCard.h"
#include "control/data/CardCallbacks.h"
#include "control/data/ConnString.h"
#include "control/data/LangText.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"
#include "control/select/frmDocType.h"
#include "control/select/frmSelectDocItem.h"
#include "control/output/OrviInfo.h"
#include "control/output/SBOInfo.h"
#include "control/select/frmSelectItem.h"

namespace orvi {

namespace {

// The card as the forms call it back: its check list and label printing. A
// child of the card, so it lives as long as the card does.
class CardCallbackObject : public QObject, public CardCallbacks {
public:
    explicit CardCallbackObject(MainCard& card) : QObject(&card), card_(card) {}
    void cmdPreview_Click(int16_t index) override { orvi::cmdPreview_Click(card_, index); }
    void cmdPrintItmes_Click() override { orvi::cmdPrintItmes_Click(card_); }

private:
    MainCard& card_;
};

CardCallbacks& callbacks(MainCard& card) {
    for (QObject* child : card.children())
        if (auto* o = dynamic_cast<CardCallbackObject*>(child)) return *o;
    return *new CardCallbackObject(card);  // owned by the card
}

// The information page of an item double-clicked in a selection form: the
// company's item card, or the local item page over the temporary document
// database (with the document's customer, when the form gives one).
void OpenItemInfo(const std::string& key, bool fromCompany, const std::string& accountKey) {
    if (fromCompany)
        SBOInfo().OpenItemHTML(key, SharedConnString(), 2, shared().ExcludePL);
    else
        OrviInfo().OpenItemHTML(key, LocalDbPath(shared().DBPath, TempDocDBFileName), accountKey, shared().ExcludePL);
}

}  // namespace

void ShowItemSelection(MainCard& card) {
    shared().MainCardRef = &callbacks(card);
    frmSelectItem& form = KeptForm<frmSelectItem>(card);
    form.OpenItemPage = [](const std::string& key, bool fromCompany) { OpenItemInfo(key, fromCompany, ""); };
    form.Show();
}

void cmdDocType_Click(MainCard& card) {
    try {
        shared().DBPath = card.Controls().control("txtDBPath").text();
    } catch (const std::exception&) {
    }
    KeptForm<frmDocType>(card).Show();
}

void ConnectSelectCommands(MainCard& card) {
    card.Services().frmSelectDocItem = [](MainCard& c) {
        frmSelectDocItem& form = KeptForm<frmSelectDocItem>(c);
        form.OpenItemPage = OpenItemInfo;
        form.OpenSelectDocPage = [&c](const std::string& dbPath, bool onlySelected) {
            CallService(c.Services().OpenSelectDocHTML, "OpenSelectDocHTML", dbPath, onlySelected);
        };
        form.Show();
    };
    OnClick(card, "cmdDocType", -1,
            [&card] { ReportingErrors(LangText(1), [&card] { cmdDocType_Click(card); }); });
}

}  // namespace orvi
