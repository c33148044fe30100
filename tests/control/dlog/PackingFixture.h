// A small packing fixture: the local files made by their creators in a fresh
// folder, with the items, headers and lines a test writes straight through
// SQLite, and a recorder for the print and sound ports.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "control/data/LocalDbCreators.h"
#include "control/data/LocalDbFiles.h"
#include "control/dlog/PackingSession.h"
#include "tests/control/select/SelectFixture.h"
#include "tests/platform/jet/TempFolder.h"

namespace orvi::test {

struct FixtureLine {
    std::string itemKey;
    double quantity = 0;
    double supplied = 0;
    std::string packUn = "Null";  // SQL literal
    std::string subPackUn = "Null";
};

class PackingFixture {
public:
    PackingFixture() {
        const std::string dir = folder.path().string();
        std::filesystem::copy_file(std::filesystem::path(ORVI_BINARY_DIR) / "bin" / "orvilab.vdb",
                                   LocalDbPath(dir, MainDBFileName));
        items = LocalDbPath(dir, ItemsDBFileName);
        temp = LocalDbPath(dir, TempDocDBFileName);
        if (CreateItemsDB(items).empty() || UpgradeItemsDB(items).empty() ||
            CreateTempDocDB(LocalDbPath(dir, MainDBFileName), items, temp, "").empty())
            throw std::runtime_error("local databases");
    }

    // A header of kind wizFileId, number and reference with its lines (line
    // numbers from 0); every item is added with a barcode "B" + its key.
    void AddDocument(int wizFileId, int number, int reference, const std::vector<FixtureLine>& lines) {
        Exec(temp,
             "INSERT INTO tTempDocHeaders (WizFileID, Number, Reference1, CardName, DocDate, Include) "
             "VALUES (" +
                 std::to_string(wizFileId) + ", " + std::to_string(number) + ", " +
                 std::to_string(reference) + ", 'Customer', 46300, 0)");
        int lineNum = 0;
        for (const FixtureLine& l : lines) {
            Exec(items, "INSERT OR IGNORE INTO tItems (ItemKey, ItemName, BarCode, SuppCatNum) VALUES ('" +
                            l.itemKey + "', 'Item " + l.itemKey + "', 'B" + l.itemKey + "', 'S" + l.itemKey +
                            "')");
            Exec(temp,
                 "INSERT INTO tTempDocLines (WizFileID, HeadNumber, LineNum, ItemKey, ItemName, Quantity, "
                 "SuppliedQty, BalanceQty, PackUN, SubPackUN, Include) VALUES (" +
                     std::to_string(wizFileId) + ", " + std::to_string(number) + ", " +
                     std::to_string(lineNum++) + ", '" + l.itemKey + "', 'Item " + l.itemKey + "', " +
                     std::to_string(l.quantity) + ", " + std::to_string(l.supplied) + ", " +
                     std::to_string(l.quantity - l.supplied) + ", " + l.packUn + ", " + l.subPackUn + ", 0)");
        }
    }

    // "supplied/balance" of every line of a document in line order.
    std::vector<std::string> Supplied(int wizFileId, int number) const {
        return Rows(temp, "SELECT SuppliedQty || '/' || BalanceQty FROM tTempDocLines WHERE WizFileID = " +
                              std::to_string(wizFileId) + " AND HeadNumber = " + std::to_string(number) +
                              " ORDER BY LineNum");
    }
    // "wizFileId:number" of the included headers, "key" of the included lines.
    std::string Marked() const {
        std::string text;
        for (const auto& r : Rows(temp,
                                  "SELECT WizFileID || ':' || Number FROM tTempDocHeaders "
                                  "WHERE Include <> 0 ORDER BY WizFileID, Number"))
            text += r + " ";
        text += "|";
        for (const auto& r :
             Rows(temp, "SELECT ItemKey FROM tTempDocLines WHERE Include <> 0 ORDER BY RecID"))
            text += " " + r;
        return text;
    }

    // Ports that record "print index copies <marking>" and "sound <path>".
    PackingPorts RecordingPorts() {
        PackingPorts ports;
        ports.soundFiles = {"alert.wav", "notfound.wav"};
        ports.printByDoc = [this](int16_t index, int16_t copies) {
            events.push_back("print " + std::to_string(index) + " " + std::to_string(copies) + " " +
                             Marked());
        };
        ports.playSound = [this](const std::string& path) { events.push_back("sound " + path); };
        ports.markFailed = [this](const std::string& what) { events.push_back("mark failed " + what); };
        return ports;
    }

    TempFolder folder;
    std::string items;
    std::string temp;
    std::vector<std::string> events;
};

}  // namespace orvi::test
