/*
 * Copies every row of the company's OSHP table into the local tTransports table. An empty name is
 * replaced by the code, and a row whose code is already there is skipped. Any other failure is
 * handed to report as an OperationError, and the result is false.
 */
#include "control/import/ImportTransports.h"

#include "control/data/Convert.h"
#include "platform/ado/Connection.h"
#include "platform/jet/Database.h"

namespace orvi {

bool ImportTransports(ado::Connection& company, jet::Database& tempDb,
                      const std::function<void(const OperationError&)>& report) {
    // A code already present fails with a duplicate key: that row is passed over.
    const auto skippingDuplicates = [](auto&& step) {
        try {
            step();
        } catch (const jet::JetError& e) {
            if (e.number() != jet::err::DuplicateKey) throw;
        }
    };
    try {
        jet::Recordset table = tempDb.OpenRecordset("tTransports");
        ado::Recordset rs = company.openRecordset("SELECT TrnspCode, TrnspName FROM OSHP");
        for (; !rs.eof(); rs.moveNext()) {
            table.AddNew();
            table.SetField("TrnspCode", rs.field("TrnspCode"));
            const std::string name = NzTrimStr(rs.field("TrnspName"));
            // Example: a row with code 3 and a blank name is stored with TrnspName "3".
            table.SetField("TrnspName",
                           name.empty() ? Variant(rs.field("TrnspCode").toString()) : Variant(name));
            skippingDuplicates([&] { table.Update(); });
        }
        return true;
    } catch (const std::exception& e) {
        if (report) report(OperationError(kTransportsErrorTitle, e.what()));
        return false;
    }
}

}  // namespace orvi
