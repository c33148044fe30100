/*
 * Copies partners' price lists from the company server into tAccountDef of the local items
 * database. The field name is checked first, then both databases are opened, and each partner row
 * read from the server is written locally with two or three plain statements.
 */
#include "control/select/ReadAccDefSLGR.h"

#include <cctype>

#include "control/data/ConnString.h"
#include "control/data/OperationError.h"
#include "control/select/EditQueries.h"
#include "platform/ado/Connection.h"
#include "platform/jet/Database.h"

namespace orvi {

namespace {

constexpr int kConnectTimeout = 60;

// Allows letters, digits and underscore only, with no leading digit, because the name is placed
// into the statement unquoted.
bool isColumnName(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

}  // namespace

std::string AccDefFieldName(const std::string& expression) {
    // Example: "C.U_PList" gives "U_PList"; an expression of two characters or fewer gives an
    // empty name, which the check rejects.
    const std::string name = expression.size() > 2 ? expression.substr(2, 20) : std::string();
    if (!isColumnName(name))
        throw OperationError("", "\"" + name + "\" is not a column name of the business partners");
    return name;
}

int ReadAccDefSLGR(const std::string& connString, const std::string& itemsPath,
                   const std::string& expression) {
    // The name is checked before either database is opened, so a bad expression throws without
    // connecting.
    const std::string field = AccDefFieldName(expression);
    jet::Database local = jet::Database::Open(itemsPath);
    ado::Connection company = OpenCompanyConnection(connString, kConnectTimeout);
    ado::Recordset rs = company.openRecordset("SELECT CardCode, " + field + " As PriceList FROM OCRD C" +
                                              " WHERE CardCode > '' AND " + field + " > 0");
    int read = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const Variant& value = rs.field("PriceList");
        // The company compares a text field with 0 as text, which lets "00"
        // or "0.0" through: a number is read only when it is positive.
        if (!value.isNull() && value.looksNumeric() && value.toDouble() <= 0) continue;
        const std::string code = rs.field("CardCode").toString();
        const std::string key = SqlText(code);
        jet::Recordset found =
            local.OpenRecordset("SELECT AccountKey FROM tAccountDef WHERE AccountKey = " + key);
        const bool exists = !found.Eof();
        found.Close();
        if (!exists) local.Execute("INSERT INTO tAccountDef (AccountKey) VALUES (" + key + ")");
        if (!value.isNull() && value.looksNumeric()) {
            const double number = value.toDouble();
            // 32767 is the top of a 16-bit integer. Below it, the cast to int drops the fraction,
            // so 12.7 is stored as 12.
            if (number > 32767)
                throw OperationError(
                    "", "The price list " + value.toString() + " of " + code + " is out of range");
            local.Execute("UPDATE tAccountDef SET PriceList = " + std::to_string(static_cast<int>(number)) +
                          " WHERE AccountKey = " + key);
        }
        // A partner with a non-numeric value still counts: its row is made, but PriceList is left
        // unchanged.
        ++read;
    }
    return read;
}

}  // namespace orvi
