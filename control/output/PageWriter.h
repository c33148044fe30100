// Writes a generated page line by line: the old file is deleted first, every
// line ends with CR LF, text is UTF-8, and the file is closed on every path
// (a failed write or close is an error, never a half page reported as done).
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace orvi {

class PageWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PageWriter {
public:
    // Deletes an existing file at path and creates it anew (a link put in
    // its place meanwhile is refused). Throws PageWriteError.
    explicit PageWriter(std::filesystem::path path);
    ~PageWriter() = default;
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;

    // Writes the text and CR LF.
    void Line(std::string_view text);
    // Closes the file; throws PageWriteError when the data could not be
    // written. Closing twice does nothing.
    void Close();

    const std::filesystem::path& Path() const { return path_; }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    [[noreturn]] void fail(const char* what);

    std::filesystem::path path_;
    std::unique_ptr<std::FILE, FileCloser> file_;
};

}  // namespace orvi
