// The barcode bitmaps of an HTML label run: for one barcode cell of the label
// definition, one BMP file per record of the label query whose value is not
// empty, named after the cell's field number and the record's ordinal so the
// page can refer to it. Records are the label query's, read once by the
// caller and walked here in the order the page walks them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "control/data/LabelDefinition.h"
#include "control/output/BarcodeApi.h"

namespace orvi {

class Progress;
namespace jet {
class Recordset;
}

// The user stopped the run.
class RunStopped : public std::runtime_error {
public:
    RunStopped() : std::runtime_error("Stopped") {}
};

// The library's symbology for the designer's bar type, and whether the type
// asks for Code 39 full ASCII whatever the stored flag says.
struct BarSymbology {
    int libraryType;
    bool forceC39Ascii;
};
BarSymbology MapBarType(int16_t barType);

// "B", the field number as at least two digits, the ordinal as at least five
// digits, ".BMP": B0300012.BMP for field 3 and the twelfth record.
std::string BarcodeBmpName(int fieldNumber, int32_t ordinal);

// Sets up the open instance for the data and writes the bitmap at path: the
// symbology and its flags first (the data is validated under them), then the
// data and its text, the sizes and the fixed settings, and the file. Returns
// 0, or the library's (negative) code when it refused the data or its text
// or could not write the file; a refused value writes no file.
int OutputBarcodeBitmap(const std::string& data, const std::string& path, const LabelBarDef& bar, int handle,
                        BarcodeApi& api);

struct BitmapRejection {
    int32_t ordinal;
    std::string value;
    int code;
};

struct BitmapRunResult {
    int32_t drawn = 0;   // files the library wrote
    int32_t linked = 0;  // further names of a value already drawn
    std::vector<BitmapRejection> rejected;
};

struct BarcodeCell {
    std::filesystem::path folder;
    std::string columnName;  // the label query column of the cell's field
    int fieldNumber = 0;     // the cell's FldID
};

// Writes the cell's bitmaps from the record set (from its first record, in
// order; the position is left at the end). The value of each record is its
// column's text (numbers by their text); a Null or empty value gets no file,
// but the ordinal advances. The value is cut to LeftLen characters and
// LeftPrefix put before it. Each distinct value is drawn once, on up to
// `threads` worker threads with one library instance each; further records
// with the same value get a hard link to that file. A record set with no
// record opens no instance. Progress is pumped while the workers draw; a stop
// request ends the run with RunStopped.
BitmapRunResult CreateBarcodeBitmaps(const BarcodeCell& cell, const LabelBarDef& bar, jet::Recordset& records,
                                     BarcodeApi& api, Progress& progress, unsigned threads = 0);

}  // namespace orvi
