/*
 * Builds a SQLite "file:" URI by percent-encoding every byte that is not unreserved; for example
 * "a b" with mode "ro" becomes "file:a%20b?mode=ro".
 */
#include "platform/jet/FileUri.h"

#include <cctype>

namespace orvi::jet {

std::string FileUri(const std::filesystem::path& path, const char* mode) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    if (mode) uri += std::string("?mode=") + mode;
    return uri;
}

}  // namespace orvi::jet
