// The check list: before printing, one table row per record of the label
// query with the fields ticked on the card and the record's copies, in the
// language's direction. Written into the label folder, which it empties
// first (the label page and bitmaps of an earlier run go with it).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvi {

class Progress;
namespace jet {
class Database;
class Recordset;
}  // namespace jet

struct CheckListField {
    std::string caption;  // the field's description on the card
    std::string column;   // its label query column
    std::string kind;     // "2" price, "3" date, anything else text
};

struct CheckListOptions {
    std::vector<CheckListField> fields;
    std::string priceFormat = "0.00";
    std::string dirWord = "rtl";      // HtmlDirWord
    std::string alignWord = "right";  // HtmlAlignWord
    std::string title;                // language text 55
    std::string copiesCaption;        // language text 18
};

inline constexpr const char* kCheckListPageName = "orvlab2.htm";

// Writes the check list at path from the records (from the first). A value
// of kind "2" that is a number is written with the price pattern, one of
// kind "3" that is a date with "dd/mm/yy"; anything else as its text.
void CreateListFile(const std::filesystem::path& path, const CheckListOptions& options,
                    jet::Recordset& records, Progress& progress);

// Empties (or creates) the label folder and writes the check list of the
// query there; returns the page's path.
std::filesystem::path MakeCheckList(const CheckListOptions& options, jet::Database& db,
                                    const std::string& query, Progress& progress);

}  // namespace orvi
