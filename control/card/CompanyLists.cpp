#include "control/card/CompanyLists.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "platform/forms/CurrentUi.h"
#include "control/data/LangText.h"
#include "control/card/MainCard.h"
#include "control/card/OffGuiThread.h"
#include "control/data/ConnParams.h"
#include "control/data/ConnString.h"
#include "control/data/Convert.h"
#include "control/data/Shared.h"
#include "control/card/frmLogon.h"
#include "control/output/SBOInfo.h"
#include "platform/jet/Database.h"

namespace orvi {

namespace {

// Login time-out of the list fillers (the connection object's default).
constexpr int kListTimeout = 15;

// The most rows a combo box holds: its row numbers are 16-bit.
constexpr int kMaxComboRows = 32767;

constexpr const char* kPriceListsSql = "SELECT ListNum, ListName FROM OPLN Order By ListNum";
constexpr const char* kItemGroupsSql = "SELECT ItmsTypCod, ItmsGrpNam FROM OITG Order By ItmsTypCod";

// The rows of a company list as read: each row's number and trimmed name.
// Reading touches no control, so it may run away from the GUI thread.
struct CompanyList {
    std::vector<std::pair<Variant, std::string>> rows;
};

CompanyList readCompanyList(const std::string& connString, const char* sql, const char* numberColumn,
                            const char* nameColumn) {
    CompanyList list;
    try {
        ado::Connection connection = OpenCompanyConnection(connString, kListTimeout);
        ado::Recordset rs = connection.openRecordset(sql);
        for (; !rs.eof(); rs.moveNext())
            list.rows.emplace_back(rs.field(numberColumn), NzTrimStr(rs.field(nameColumn)));
    } catch (const std::exception&) {
        // The lists are a convenience: what was read before a failure is kept.
    }
    return list;
}

// A company list through the logon settings of now; no rows (the box is
// then left as it is) when they give no connection.
CompanyList readCompanyListNow(const char* sql, const char* numberColumn, const char* nameColumn) {
    std::string connString;
    try {
        connString = SharedConnString();
    } catch (const std::exception&) {
        return {};
    }
    return readCompanyList(connString, sql, numberColumn, nameColumn);
}

// Fills a combo box from a list's rows; calls onRow with every row's number,
// named or not. A row without a number cannot be chosen by it and is passed
// over. Rows past what the box can hold are not listed, and the user is told
// so. With no rows the box keeps what it has.
template <typename OnRow>
void fillCombo(forms::Control combo, const CompanyList& list, const char* what, OnRow onRow) {
    if (list.rows.empty()) return;
    try {
        combo.clear();
        int rows = 0;
        for (const auto& [number, name] : list.rows) {
            if (number.isNull()) continue;
            if (!name.empty()) {
                if (rows == kMaxComboRows) {
                    const std::string text = "The company database has more " + std::string(what) +
                                             " than the list " + combo.name() + " can hold: only the first " +
                                             std::to_string(kMaxComboRows) + " are listed.";
                    CurrentUi().msgBox(text, forms::MsgButtons::OK, forms::MsgIcon::Exclamation, LangText(1));
                    break;
                }
                combo.setItemData(combo.addItem(name), number.toLong());
                ++rows;
            }
            onRow(number);
        }
    } catch (const std::exception&) {
        // A value the box refuses: what was added stays.
    }
}

void fillPriceLists(forms::Control combo, const CompanyList& list) {
    fillCombo(combo, list, "price lists",
              [](const Variant& number) { shared().MaxPriceListNum = number.toInteger(); });
}

void fillItemGroups(forms::Control combo, const CompanyList& list) {
    fillCombo(combo, list, "item groups", [](const Variant&) {});
}

}  // namespace

void InitCardCompany(MainCard& mainCard) {
    const forms::Form card = mainCard.Controls();
    auto guarded = [](auto&& step) {
        try {
            step();
        } catch (const std::exception&) {
            // Start-up goes on whatever fails.
        }
    };
    guarded([] { LoadConnParams(); });
    if (shared().ConnDataBase == kDefaultConnDataBase) return;

    // The test and the reading of the lists wait on the company database:
    // they run on a thread of their own while the card paints and answers.
    struct Company {
        bool connected = false;
        CompanyList priceLists, itemGroups;
    };
    std::optional<Company> company;
    guarded([&] {
        const std::string connString = SharedConnString();
        if (QWidget* window = mainCard.window(); !window->isVisible()) window->show();
        const bool wasRunning = mainCard.OperationRunning();
        mainCard.SetOperationRunning(true);  // the card's commands wait; Stop does not
        try {
            company = RunOffGuiThread<Company>(
                [connString] {
                    Company c;
                    c.connected = SBOInfo().GetDBVersion(connString, true) >= 0;
                    if (!c.connected) return c;
                    c.priceLists = readCompanyList(connString, kPriceListsSql, "ListNum", "ListName");
                    c.itemGroups = readCompanyList(connString, kItemGroupsSql, "ItmsTypCod", "ItmsGrpNam");
                    return c;
                },
                [&mainCard] {
                    return mainCard.Progress().StopRequested() || !mainCard.window()->isVisible();
                });
        } catch (...) {
            mainCard.SetOperationRunning(wasRunning);
            throw;
        }
        mainCard.SetOperationRunning(wasRunning);
        if (mainCard.Progress().StopRequested()) mainCard.Progress().Reset();
    });
    // The window was closed while the test ran: nothing more to show, and the
    // program ends as the close asked, once its event loop runs (a quit
    // asked for before that is not kept).
    if (!mainCard.window()->isVisible()) {
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    if (!company || !company->connected) {
        guarded([&] { ShowLogonForm(mainCard.LogonForm(), false); });
        return;
    }
    guarded([&] { fillPriceLists(card.control("cmbPriceField"), company->priceLists); });
    guarded([&] { mainCard.CopyPriceFieldLists(); });
    guarded([&] { fillItemGroups(card.control("cmbItmQGrp"), company->itemGroups); });
    guarded([&] { fillItemGroups(card.control("cmbCopyByItmGrp"), company->itemGroups); });
}

void CmdConnect_Click(MainCard& card) {
    ShowLogonForm(card.LogonForm(), true);
}

void FillCmbPriceList(forms::Control combo) {
    fillPriceLists(combo, readCompanyListNow(kPriceListsSql, "ListNum", "ListName"));
}

void FillCmbItemGroup(forms::Control combo) {
    fillItemGroups(combo, readCompanyListNow(kItemGroupsSql, "ItmsTypCod", "ItmsGrpNam"));
}

bool FillGridPriceListCombo(std::string& colComboList) {
    try {
        ado::Connection connection = OpenCompanyConnection(SharedConnString(), kListTimeout);
        ado::Recordset rs = connection.openRecordset(kPriceListsSql);
        if (rs.eof()) return false;
        std::string list;
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.field("ListNum").isNull()) continue;
            const std::string n = rs.field("ListNum").toString();
            list += "|#" + n + ";" + n + " - " + NzTrimStr(rs.field("ListName"));
        }
        colComboList = list;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace orvi
