/*
 * Builds the reader that a document preparation calls to import the items of the documents it
 * read. The options are read and checked once, when the reader is made. The resulting options, or
 * the exception that refused them, are captured in the returned lambda together with the
 * connection string and the card's progress. Each call then either rethrows the kept failure or
 * runs ImportItemsAndRelated on the scratch files and scope it is given.
 */
#include "control/card/ItemsByDocsReader.h"

#include <exception>
#include <memory>

#include "control/card/MainCard.h"
#include "control/card/ReadUfdLabelFieldRows.h"
#include "control/data/ConnString.h"
#include "control/data/LangText.h"
#include "control/data/OperationError.h"
#include "control/import/ImportItemsAndRelated.h"
#include "platform/forms/CurrentUi.h"

namespace orvi {

std::function<bool(const DocPrepFiles&, const DocScope&)> ItemsByDocsReader(MainCard& card) {
    // The options are read once; one the import cannot take is shown when
    // the items are to be read, not before (a preparation may read none).
    auto options = std::make_shared<ItemImportOptions>();
    // Kept as an exception_ptr, so every call rethrows the same exception and the catch blocks
    // below pick its title.
    std::exception_ptr refused;
    try {
        *options = ReadItemImportOptions(card.Controls());
        options->userFields = CollectUFDLabelFields(ReadUfdLabelFieldRows(card.Controls()), 'I');
        CheckItemImportOptions(*options);
    } catch (const std::exception&) {
        refused = std::current_exception();
    }
    const std::string connString = SharedConnString();
    // A pointer into the card: the reader must not be called after the card is gone.
    Progress* progress = &card.Progress();
    return [options, refused, connString, progress](const DocPrepFiles& files, const DocScope& scope) {
        const auto show = [](const std::string& text, const std::string& title) {
            CurrentUi().msgBox(text, forms::MsgButtons::OK, forms::MsgIcon::Critical, title);
        };
        try {
            if (refused) std::rethrow_exception(refused);
            ImportItemsAndRelated(*options, connString, files.tempItems, files.tempDoc, scope, *progress);
            return true;
        } catch (const OperationError& e) {
            // A titled OperationError keeps its title and an untitled one falls back to
            // kItemsByDocsErrorTitle; option errors are shown under language text 1.
            show(e.what(), e.Title().empty() ? std::string(kItemsByDocsErrorTitle) : e.Title());
        } catch (const OptionsError& e) {
            show(e.what(), LangText(1));
        } catch (const std::exception& e) {
            show(e.what(), kItemsByDocsErrorTitle);
        }
        return false;
    };
}

}  // namespace orvi
