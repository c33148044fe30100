// What the information page tests share: the demo company (or a copy of it
// changed by a few statements) through the real SQLite ODBC driver, a private
// temporary folder for the pages, the page window replaced by a recording
// double, a scripted user, and page files read back as lines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "control/output/TempFolder.h"
#include "tests/control/import/ItemImportFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingPageWindow.h"

namespace orvi::test {

class InfoPagesTest : public ItemImportTest {
protected:
    InfoPagesTest() {
        if (const char* t = std::getenv("TMPDIR")) oldTmp_ = t;
        std::filesystem::create_directory(folder_.path() / "tmp");
        setenv("TMPDIR", (folder_.path() / "tmp").c_str(), 1);
        windows.Register(shared().Classes);
    }
    ~InfoPagesTest() override { oldTmp_.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", oldTmp_.c_str(), 1); }

    std::filesystem::path pageFolder() const { return UserTempFolder(); }
    std::filesystem::path page(const std::string& name) const { return pageFolder() / name; }

    // The file's lines without their CR LF; every line must end with CR LF.
    static std::vector<std::string> Lines(const std::filesystem::path& file) {
        const std::string text = FileBytes(file);
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "a line without CR LF in " << file;
            if (end == std::string::npos) break;
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    // The golden page's lines (stored with LF line ends in the source tree).
    static std::vector<std::string> Golden(const std::string& name) {
        std::ifstream in(std::filesystem::path(ORVI_SOURCE_DIR) / "tests/control/output/golden" / name);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        EXPECT_FALSE(lines.empty()) << name;
        return lines;
    }

    // The first cell of each row of the table whose title row is `title`:
    // the line after each row's opening, up to the table's end.
    static std::vector<std::string> FirstCellsUnder(const std::vector<std::string>& lines,
                                                    const std::string& title) {
        std::vector<std::string> cells;
        for (auto it = std::find(lines.begin(), lines.end(), title); it != lines.end() && *it != " </table>";
             ++it)
            if (*it == "  <tr align='right'>") cells.push_back(*(it + 1));
        return cells;
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    static bool Contains(const std::vector<std::string>& lines, const std::string& part) {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    RecordingPageWindows windows;

private:
    std::string oldTmp_;
};

}  // namespace orvi::test
