/*
 * Runs the card's item commands. CmdImportItems_Click reads and checks the item options, then
 * walks the import through numbered stages inside the card's RunOperation. First the local items
 * database is created or rebuilt and scratch copies of the items and document databases are made.
 * Then readers fill them from the shared connection string, and the merge and the barcode step
 * follow. The stage string is set before each step, so that a failure can be rethrown as an
 * OperationError titled with the stage reached. The selection, clear and upgrade handlers read the
 * same txtDBPath and item filter controls, and ConnectItemCommands binds all four to their
 * buttons.
 */
#include "control/card/ItemCommands.h"

#include <exception>
#include <filesystem>
#include <string>

#include "control/card/CardCommands.h"
#include "control/card/LabelQueryReader.h"
#include "control/card/MainCard.h"
#include "control/card/ReadUfdLabelFieldRows.h"
#include "control/card/SelectCommands.h"
#include "control/data/ConnString.h"
#include "control/data/LangText.h"
#include "control/data/LocalDbCreators.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/OperationError.h"
#include "control/data/Shared.h"
#include "control/import/CleanLocalTables.h"
#include "control/import/ImportCurrencies.h"
#include "control/import/ImportItemsFromSBO.h"
#include "control/import/ItemImportOptions.h"
#include "control/import/ItemTableReaders.h"
#include "control/import/MergeImportedTables.h"
#include "control/import/SetBarcodeFromItemPrm.h"
#include "platform/forms/CurrentUi.h"

namespace orvi {

namespace {

// The card's item options, with the label fields' item user fields.
ItemImportOptions readOptions(MainCard& card) {
    // ReadItemImportOptions fills everything but the user fields; those come from the label field
    // rows, keeping only the ones collected for 'I', and are set before the check so the check
    // sees them too.
    ItemImportOptions options = ReadItemImportOptions(card.Controls());
    options.userFields = CollectUFDLabelFields(ReadUfdLabelFieldRows(card.Controls()), 'I');
    // Whatever the check throws leaves this function; in CmdImportItems_Click an OptionsError is
    // passed up unchanged, while another std::exception gets the stage title.
    CheckItemImportOptions(options);
    return options;
}

// What a stage that cannot go on has already shown (a creator's box): the
// command ends without a second message.
struct Shown {};

}  // namespace

void CmdImportItems_Click(MainCard& card) {
    const forms::Form controls = card.Controls();
    RunOperation(card, LangText(1), [&](Progress& progress) {
        // Holds the number of the step being run. It is still empty while the options are read, so
        // a failure there is titled "Error in stage " with no number.
        std::string stage;
        try {
            const ItemImportOptions o = readOptions(card);

            stage = "1";
            progress.Reset();
            // Answering No returns from the operation quietly: nothing has been created or changed
            // yet, and no final message is written.
            if (o.cleanAlterKeys &&
                CurrentUi().msgBox(LangText(29), forms::MsgButtons::YesNo, forms::MsgIcon::Question,
                                   LangText(30)) != forms::MsgAnswer::Yes)
                return;

            stage = "2";
            const std::string connString = SharedConnString();

            stage = "3";
            const std::string folder = controls.control("txtDBPath").text();
            const std::string itemsPath = LocalDbPath(folder, ItemsDBFileName);
            std::error_code ec;
            // The items database is rebuilt only when both clean boxes are ticked (the question
            // was already answered Yes), or created when the file is missing. With the error_code
            // overload a path that cannot be inspected counts as missing instead of throwing.
            // Example: cleanAlterKeys true, cleanItems false, file present: the database is kept
            // as it is.
            if ((o.cleanAlterKeys && o.cleanItems) || !std::filesystem::is_regular_file(itemsPath, ec)) {
                // Both creator calls answer an empty path when they fail, after showing their own
                // box, so Shown ends the command without a second message.
                if (CreateItemsDB(itemsPath).empty()) throw Shown{};
                if (UpgradeItemsDB(itemsPath).empty()) throw Shown{};
            }

            stage = "4";
            const std::string mainPath = LocalDbPath(folder, MainDBFileName);
            // The scratch items database is made from the real one; the key, price, price list and
            // tree readers below write into tempItemsPath, not itemsPath.
            const std::string tempItemsPath =
                CreateTempItemsDB(LocalDbPath(folder, TempItemsDBFileName), itemsPath);
            if (tempItemsPath.empty()) throw Shown{};

            stage = "5";
            progress.Message(LangText(37));
            // The scratch document database is built from the main and items databases; the
            // clean-up and the item import of stages 7 and 8 work on it.
            const std::string tempDocPath =
                CreateTempDocDB(mainPath, itemsPath, LocalDbPath(folder, TempDocDBFileName), "");
            if (tempDocPath.empty()) throw Shown{};

            // Stage 6 runs nothing, so no error can ever carry its number.
            stage = "6";  // the foreign-name choice is among the options

            stage = "7";
            CleanLocalTables(o, tempDocPath, progress);

            stage = "8";
            progress.Message(LangText(31));
            ImportItemsFromSBO(o, connString, tempDocPath, progress);

            stage = "9";
            progress.Message(LangText(32));
            ImportCurrencies(connString, mainPath, progress);

            // The four optional readers of stages 10 to 13 run only when their box is ticked, all
            // over the same key range fromKey to toKey.
            stage = "10";
            if (o.importAlterKeys) {
                progress.Message(LangText(33));
                ReadSBOAlterKeys(o.fromKey, o.toKey, connString, tempItemsPath, progress);
            }
            stage = "11";
            if (o.importAlterPrices) {
                progress.Message(LangText(34));
                ReadSBOAlterPrices(o.fromKey, o.toKey, connString, tempItemsPath, progress);
            }
            stage = "12";
            if (o.readPriceLists) {
                progress.Message(LangText(35));
                ImportPriceLists(o.fromKey, o.toKey, connString, tempItemsPath, progress);
            }
            stage = "13";
            if (o.importTrees) {
                progress.Message(LangText(85));
                ImportItemTrees(o.fromKey, o.toKey, connString, tempItemsPath, progress);
            }

            stage = "14";
            progress.Message(LangText(36));
            MergeImportedTables(tempItemsPath, o.maxPriceListNum);

            stage = "15";
            progress.Message("Updating barcode by parameter");
            // The barcode step works on the real items database, not on the scratch copy.
            SetBarcodeFromItemPrm(itemsPath, o.barcodeFrom, o.barcodePrm);

            progress.Fraction(1);
            // The bar is set to full in either case; the last text is language text 89 when a stop
            // was requested during the run, 38 otherwise.
            progress.Message(LangText(progress.StopRequested() ? 89 : 38));
        } catch (const Shown&) {
        } catch (const OptionsError&) {
            throw;
        } catch (const OperationError& e) {
            // An OperationError that already has a title (a reader's own) is passed on as it is;
            // an untitled one keeps its message under the stage title. Example: an untitled
            // failure during stage "9" is shown as "Error in stage 9".
            if (!e.Title().empty()) throw;
            throw OperationError("Error in stage " + stage, e.what());
        } catch (const std::exception& e) {
            throw OperationError("Error in stage " + stage, e.what());
        }
    });
}

void cmdSelectItems_Click(MainCard& card) {
    const forms::Form c = card.Controls();
    // Every failing step is passed over.
    auto step = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    // Each shared value is set in its own step, which swallows only std::exception, so a failure
    // in one leaves the others set.
    step([&] { shared().ItemsFilter = ReadItemsFilter(c); });
    step([&] { shared().DBPath = c.control("txtDBPath").text(); });
    step([&] {
        // With the item sort cleared, a later label query built by ReadLabelQueryInputs takes an
        // empty item sort until something sets it again.
        shared().ItemsOrderField.clear();
        shared().ItemsOrderDir.clear();
    });
    // The shared values above are all set before the selection form is shown; only this last step
    // reports its errors.
    ReportingErrors(LangText(1), [&] { ShowItemSelection(card); });
}

void cmdClearItmRange_Click(MainCard& card) {
    const forms::Form c = card.Controls();
    for (const char* name : {"txtFromItem", "txtToItem", "txtLikeItemKey", "txtLikeItemName",
                             "txtItmCardCode", "txtLikeBarCode"})
        c.control(name).setText("");
}

void cmdUpgrade_Click(MainCard& card) {
    const forms::Form c = card.Controls();
    // Stays empty when the file is missing or the first step fails, and the second step then shows
    // "Upgrade failed".
    std::string result;
    ReportingErrors(LangText(1), [&] {
        const std::string path = LocalDbPath(c.control("txtDBPath").text(), ItemsDBFileName);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) result = UpgradeItemsDB(path);
    });
    // The caption is written in its own step, so it is shown even when the upgrade step threw.
    ReportingErrors(LangText(1), [&] {
        c.control("Message1").setCaption(result.empty() ? "Upgrade failed" : "Upgrade successfull");
    });
}

void ConnectItemCommands(MainCard& card) {
    OnClick(card, "CmdImportItems", -1, [&card] { CmdImportItems_Click(card); });
    OnClick(card, "cmdSelectItems", -1, [&card] { cmdSelectItems_Click(card); });
    // The clear handler is wrapped here; the other three handlers report their errors themselves.
    OnClick(card, "cmdClearItmRange", -1,
            [&card] { ReportingErrors(LangText(1), [&card] { cmdClearItmRange_Click(card); }); });
    OnClick(card, "cmdUpgrade", -1, [&card] { cmdUpgrade_Click(card); });
}

}  // namespace orvi
