#include "control/card/SelectCommands.h"

#include <QObject>

#include "control/card/CardCommands.h"
#include "control/card/MainCard.h"
#include "control/data/LangText.h"
#include "control/data/Shared.h"
#include "control/select/frmDocType.h"
#include "control/select/frmSelectDocItem.h"
#include "control/select/frmSelectItem.h"

namespace orvi {

namespace {

// The card as the forms call it back; a child of the card, so it lives as
// long as the card does.
class CardOutputObject : public QObject, public CardCallbacks {
public:
    explicit CardOutputObject(QObject* parent) : QObject(parent) { setObjectName("orviCardOutput"); }
    void cmdPreview_Click(int16_t index) override {
        if (!hooks.Preview) throw VbError(445, "not available in this version");
        hooks.Preview(index);
    }
    void cmdPrintItmes_Click() override {
        if (!hooks.PrintItems) throw VbError(445, "not available in this version");
        hooks.PrintItems();
    }
    CardOutputHooks hooks;
};

CardOutputObject& outputObject(MainCard& card) {
    for (QObject* child : card.children())
        if (auto* o = dynamic_cast<CardOutputObject*>(child)) return *o;
    return *new CardOutputObject(&card);  // owned by the card
}

// The card's one instance of a form, created on first use.
template <class Form>
Form& kept(MainCard& card) {
    if (auto* form = card.findChild<Form*>(QString(), Qt::FindDirectChildrenOnly)) return *form;
    return *new Form(&card);  // owned by the card
}

template <class F>
void skipping(F&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

CardOutputHooks& CardOutput(MainCard& card) {
    return outputObject(card).hooks;
}

void ShowItemSelection(MainCard& card) {
    shared().MainCardRef = &outputObject(card);
    kept<frmSelectItem>(card).Show();
}

void cmdSelectDocItems_Click(MainCard& card) {
    const forms::Form c = card.Controls();
    SharedState& s = shared();
    skipping([&] { s.DBPath = c.control("txtDBPath").text(); });
    skipping([&] { s.PackSplit = c.control("ChkPackSplit").property("Value").toInteger() == 1; });
    skipping([&] { s.DocLinesOrder = static_cast<int16_t>(c.control("cmbLineOrder").listIndex()); });
    skipping([&] { s.DocLinesPRM = c.control("txtLineOrderPrm").text(); });
    s.ItemsOrderField.clear();
    s.ItemsOrderDir.clear();
    kept<frmSelectDocItem>(card).Show();
}

void cmdDocType_Click(MainCard& card) {
    skipping([&] { shared().DBPath = card.Controls().control("txtDBPath").text(); });
    kept<frmDocType>(card).Show();
}

void ConnectSelectCommands(MainCard& card) {
    OnClick(card, "cmdSelectDocItems", -1,
            [&card] { ReportingErrors(LangText(1), [&card] { cmdSelectDocItems_Click(card); }); });
    OnClick(card, "cmdDocType", -1,
            [&card] { ReportingErrors(LangText(1), [&card] { cmdDocType_Click(card); }); });
}

}  // namespace orvi
