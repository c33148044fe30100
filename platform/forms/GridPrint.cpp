// Printing a grid: its visible columns and every row, as a table under the
// header texts, through the printing system.
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include "platform/forms/GridControl.h"

namespace orvi::forms {

namespace {

// Escapes the cell text so that characters such as < and & print as written instead of being read
// as HTML markup.
QString escaped(const std::string& s) {
    return QString::fromStdString(s).toHtmlEscaped();
}

}  // namespace

// Returns false when the dialog is cancelled or the printer is not valid after setup. An empty
// printer name keeps the system default. The dialog edits this same printer object, so the choices
// made there reach PrintTo.
bool Grid::PrintGrid(const std::string& docName, bool showDialog, const std::string& printerName) {
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.empty()) printer.setPrinterName(QString::fromStdString(printerName));
    printer.setDocName(QString::fromStdString(docName));
    if (showDialog) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    if (!printer.isValid()) return false;
    PrintTo(printer);
    return true;
}

// Builds one HTML table and lets QTextDocument paginate it. Row 0 prints as header cells, and
// fixed and hidden columns are left out. In later rows the Checked setting overrides the text: 0
// prints the text, kChecked prints V, and any other nonzero value prints an empty cell.
void Grid::PrintTo(QPrinter& printer) const {
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"");
    html += layoutDirection() == Qt::RightToLeft ? QStringLiteral(" dir=\"rtl\">") : QStringLiteral(">");
    for (int r = 0; r < Rows(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = FixedCols(); c < Cols(); ++c) {
            if (ColHidden(c)) continue;
            const char* tag = r == 0 ? "th" : "td";
            const int check = r > 0 ? Cell(CellSetting::Checked, r, c).toInteger() : 0;
            const QString text = check == 0 ? escaped(TextMatrix(r, c))
                                            : (check == kChecked ? QStringLiteral("V") : QString());
            html += QStringLiteral("<%1>%2</%1>").arg(QString::fromLatin1(tag), text);
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    QTextDocument document;
    // The grid's font is set before the HTML so that the table takes it as its default.
    document.setDefaultFont(font());
    document.setHtml(html);
    document.print(&printer);
}

}  // namespace orvi::forms
