// The HTML label page: sheets of PageRows x PageCols labels, each label a
// small table of the definition's used cells (text lines and barcode
// images), each record repeated as many times as its copies. The page and
// its bitmaps are written from one reading of the label query, so every image
// belongs to the label it is shown on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/data/LabelDefinition.h"
#include "control/output/BarcodeBitmaps.h"

namespace orvi {

class PageWriter;
class Progress;
namespace jet {
class Database;
class Recordset;
}  // namespace jet

struct LabelPageOptions {
    // The layout; every used cell has its ColumnName (the query column of its
    // field) and IsPrice filled in.
    LabelDefinition def;
    // The price pattern: the card's trimmed txtPriceFormat, "0.00" when empty.
    std::string priceFormat = "0.00";
    // Worker threads drawing bitmaps; 0 chooses by the machine.
    unsigned threads = 0;
};

// The page's file name in the label folder.
inline constexpr const char* kLabelPageName = "orvlab1.htm";

// The style rules of the used cells and the four fixed rules.
void WriteLabelStyles(PageWriter& page, const LabelDefinition& def);

// Writes the label page at path from the records (from the first; the
// position is left at the end). The page of an empty record set stops after
// its body tag. Throws RunStopped when the user stops the run between sheets.
void CreateLabFile(const std::filesystem::path& path, const LabelPageOptions& options,
                   jet::Recordset& records, Progress& progress);

struct LabelPageResult {
    std::filesystem::path page;
    // Barcode values the library refused, in record order (their labels show no image).
    std::vector<BitmapRejection> rejected;
};

// The label run: checks the layout, empties (or creates) the label folder,
// reads the label query once, writes the bitmaps of every barcode cell (when
// a barcode is chosen) and then the page. The library is opened by
// openLibrary only when some barcode cell has records to draw.
LabelPageResult MakeLabelPage(const LabelPageOptions& options, jet::Database& db, const std::string& query,
                              const std::function<std::unique_ptr<BarcodeApi>()>& openLibrary,
                              Progress& progress);

}  // namespace orvi
