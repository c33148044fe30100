/*
 * Copies OCRN from the company into tCurrencies, adding codes not yet known and editing the known
 * ones. Jet errors raised while writing a row are judged inside the loop. Any other failure,
 * including one in the count or in the company query, becomes an OperationError that carries the
 * last code reached. The progress bar starts at 0, follows the rows read, and returns to 0 only
 * after a run without failure.
 */
#include "control/import/ImportCurrencies.h"

#include <exception>

#include "control/data/ConnString.h"
#include "control/data/Convert.h"
#include "control/data/LangText.h"
#include "control/data/OperationError.h"
#include "platform/jet/Database.h"
#include "platform/jet/Schema.h"

namespace orvi {

void ImportCurrencies(const std::string& connString, const std::string& mainDbPath, Progress& progress) {
    std::string code;
    try {
        progress.Fraction(0);
        jet::Database db = jet::Database::Open(mainDbPath);
        jet::Recordset local = db.OpenRecordset("tCurrencies");
        ado::Connection connection = OpenCompanyConnection(connString, 60);
        // The count only scales the progress bar.
        const int32_t count = connection.openRecordset("SELECT Count(CurrCode) As ItemCount FROM OCRN")
                                  .field("ItemCount")
                                  .toLong();
        ado::Recordset rs = connection.openRecordset(
            "SELECT Distinct CurrCode, CurrName, ChkName, DocCurrCod FROM OCRN WHERE CurrCode <> " +
            connection.textLiteral("?") + " And CurrName <> " + connection.textLiteral("\u00A6") +
            " And CurrName <> " + connection.textLiteral("|"));
        for (int32_t row = 1; !rs.eof(); rs.moveNext(), ++row) {
            code = NzTrimStr(rs.field("CurrCode"));
            try {
                // After FindFirst the match is the current row. NoMatch means the code is new, and
                // a row keyed by the code is added.
                local.FindFirst("CURRENCY=" + jet::QuoteText(code));
                if (local.NoMatch()) {
                    local.AddNew();
                    local.SetField("Currency", Variant(code));
                } else {
                    local.Edit();
                }
                const struct {
                    const char* from;
                    const char* to;
                } copies[] = {{"CurrName", "Desc"}, {"ChkName", "WizSign"}, {"DocCurrCod", "Sign"}};
                // Only non-empty company values are written: a blank ChkName keeps the stored
                // WizSign, and a new row keeps its defaults.
                for (const auto& c : copies) {
                    const std::string v = NzTrimStr(rs.field(c.from));
                    if (!v.empty()) local.SetField(c.to, Variant(v));
                }
                local.Update();
            } catch (const jet::JetError& e) {
                // A duplicate key is skipped; so is any failure on the two
                // separator rows that some companies keep in the table.
                if (e.number() != jet::err::DuplicateKey && code != "|" && code != "\u00A6") throw;
                // Drops the pending AddNew or Edit before the next row is searched. A failure of
                // the cancel itself is ignored.
                try {
                    local.CancelUpdate();
                } catch (const std::exception&) {
                }
            }
            // Updates every 20th row: row 40 of 200 shows 0.2. A count of 0, or rows beyond the
            // count, leave the bar as it is, so the fraction never passes 1.
            if (count > 0 && row <= count && row % 20 == 0)
                progress.Fraction(static_cast<double>(row) / count);
        }
        rs.close();
        local.Close();
        db.Close();
    } catch (const std::exception& e) {
        // code lives outside the try, so the title names the currency being handled when the
        // failure came; it is empty if the failure came before the first row.
        throw OperationError(LangText(1) + " : " + code, e.what());
    }
    progress.Fraction(0);
}

}  // namespace orvi
