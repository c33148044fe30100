// The local databases as the imports fill them from the demo company: every
// item with its price lists, special prices and alternate codes, and the
// delivery notes of the demo's three months prepared in the temporary
// document database.
#pragma once

#include "control/data/LangText.h"
#include "control/import/ImportItemsFromSBO.h"
#include "control/import/ItemTableReaders.h"
#include "control/import/MergeImportedTables.h"
#include "control/import/ReadSBODocuments.h"
#include "control/output/OrviInfo.h"
#include "platform/ado/Connection.h"
#include "tests/control/output/InfoPagesFixture.h"
#include "tests/support/RecordingProgress.h"

namespace orvi::test {

class OrviInfoTest : public InfoPagesTest {
protected:
    OrviInfoTest() {
        RecordingProgress progress;
        ItemImportOptions o;
        o.priceList = 1;
        ImportItemsFromSBO(o, demoConn(), tempDoc(), progress);
        ReadSBOAlterKeys("", "", demoConn(), tempItems(), progress);
        ReadSBOAlterPrices("", "", demoConn(), tempItems(), progress);
        ImportPriceLists("", "", demoConn(), tempItems(), progress);
        MergeImportedTables(tempItems(), 6);
        ado::Connection company;
        company.open(demoConn(), 60);
        jet::Database db = jet::Database::Open(tempDoc());
        DocReadArgs a;
        a.DocKind = 3;
        a.FromDate = dateSerial(2026, 10, 1);
        a.ToDate = dateSerial(2026, 12, 31);
        a.SBOVer = 4;
        a.AddressFrom = 3;
        ReadSBODocuments(db, company, a, {}, progress, progress.Answers({}));
        db.Close();
    }

    // The words of a language as the card sets them.
    static OrviPageWords Words(int16_t language) {
        const int16_t old = shared().LangIndex;
        shared().LangIndex = language;
        SetLangDirection(language);
        OrviPageWords w = OrviPageWords::Current();
        shared().LangIndex = old;
        SetLangDirection(old);
        return w;
    }
    static OrviPageWords Hebrew() { return Words(0); }
    static OrviPageWords English() { return Words(1); }
};

}  // namespace orvi::test
