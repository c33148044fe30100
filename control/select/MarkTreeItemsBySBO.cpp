/*
 * Copies a parent item's product tree from the company server into the local tItems marks. One
 * server query yields the tree's component lines in child order, and each line that names a local
 * item is edited in place through a Jet recordset.
 */
#include "control/select/MarkTreeItemsBySBO.h"

#include <exception>

#include "control/data/Convert.h"
#include "control/data/OperationError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/jet/Database.h"
#include "platform/jet/Schema.h"

namespace orvi {

namespace {

}  // namespace

bool MarkTreeItemsBySBO(ado::Connection& company, jet::Database& items, const std::string& itemKey,
                        double copies) {
    // Declared outside the try so that the catch can name the component being handled.
    std::string child;
    try {
        // The parent key is a text literal of the server, never raw text.
        ado::Recordset tree = company.openRecordset(
            "SELECT OITT.Code, OITT.Qauntity, ITT1.Code AS ChildCode, ITT1.Quantity FROM OITT, ITT1"
            " WHERE OITT.Code = ITT1.Father And OITT.TreeType <> 'T' And OITT.Code = " +
            company.textLiteral(itemKey) + " ORDER BY OITT.Code, ITT1.ChildNum");
        for (; !tree.eof(); tree.moveNext()) {
            child = ReplaceDoubleQuotes(NzTrimStr(tree.field("ChildCode")));
            if (child.empty()) continue;
            jet::Recordset local = items.OpenRecordset(
                "SELECT ItemKey, Copies, PrintLabel FROM tItems WHERE ItemKey = " + jet::QuoteText(child));
            if (local.Eof()) continue;
            const double treeQuantity = tree.field("Qauntity").toDouble();
            if (treeQuantity == 0) throw VbError(11, "Division by zero");
            try {
                local.Edit();
                // Example: copies 10, a component Quantity of 3 and a tree Qauntity of 2 give 10 x
                // 3 / 2 = 15 copies.
                local.SetField("Copies", Variant(copies * tree.field("Quantity").toDouble() / treeQuantity));
                local.SetField("PrintLabel", Variant(true));
                local.Update();
            } catch (const jet::JetError& e) {
                // Error 3022 on one component is passed over and the loop goes on; any other Jet
                // error ends the reading.
                if (e.number() != 3022) throw;
            }
        }
    } catch (const std::exception& e) {
        throw OperationError("Error while reading trees:," + child, e.what());
    }
    return true;
}

}  // namespace orvi
