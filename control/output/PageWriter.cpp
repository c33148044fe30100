/*
 * Writes pages through a C FILE. The constructor removes the old file and creates it exclusively.
 * Line appends CR LF after the text, and Close flushes and closes. Every failure goes through
 * fail, which closes the file before throwing.
 */
#include "control/output/PageWriter.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace orvi {

PageWriter::PageWriter(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code ec;
    // A missing file is not an error here; only a removal that fails sets ec.
    std::filesystem::remove(path_, ec);
    if (ec) throw PageWriteError("The file " + path_.string() + " cannot be deleted: " + ec.message());
    // "x": the file is created here and now, never opened through a link.
    file_.reset(std::fopen(path_.c_str(), "wbx"));
    if (!file_) fail("cannot be created");
}

void PageWriter::Line(std::string_view text) {
    if (!file_) throw PageWriteError("The file " + path_.string() + " is closed.");
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() ||
        std::fwrite("\r\n", 1, 2, file_.get()) != 2)
        fail("cannot be written");
}

void PageWriter::Close() {
    if (!file_) return;
    // Released first, so the closer cannot close the file again, and a later Line reports the file
    // as closed.
    std::FILE* f = file_.release();
    const bool flushed = std::fflush(f) == 0;
    // fclose may overwrite errno, so the flush's errno is kept and reported when the flush is what
    // failed.
    const int flushErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!flushed || !closed) {
        errno = flushed ? errno : flushErrno;
        fail("cannot be written");
    }
}

void PageWriter::fail(const char* what) {
    const std::string reason = std::strerror(errno);
    // Closes the file, so after any failure Line throws "is closed" and Close does nothing.
    file_.reset();
    throw PageWriteError("The file " + path_.string() + " " + what + ": " + reason);
}

}  // namespace orvi
