#include "VostBCLibrary.h"

#include <dlfcn.h>

#include <filesystem>

namespace orvi {

namespace {
// The folder of the control library itself, where the barcode library is
// installed beside it.
std::filesystem::path OwnFolder() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&OwnFolder), &info) == 0 || !info.dli_fname) return {};
    return std::filesystem::path(info.dli_fname).parent_path();
}
}  // namespace

VostBCLibrary::VostBCLibrary(std::string fileName) : fileName_(std::move(fileName)) {}

VostBCLibrary::~VostBCLibrary() {
    if (handle_) ::dlclose(handle_);
}

void* VostBCLibrary::resolve(const char* name) {
    if (!handle_) {
        // The normal library search first, then the control library's folder
        // (a search made on our behalf, as under a sanitizer, does not look there).
        handle_ = ::dlopen(fileName_.c_str(), RTLD_NOW | RTLD_LOCAL);
        std::string why = handle_ ? "" : ::dlerror();
        std::filesystem::path beside = OwnFolder() / fileName_;
        if (!handle_ && fileName_.find('/') == std::string::npos && beside.has_parent_path())
            handle_ = ::dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_)
            throw BarcodeLibraryError("The barcode library " + fileName_ + " cannot be loaded: " + why);
    }
    auto found = entries_.find(name);
    if (found != entries_.end()) return found->second;
    void* entry = ::dlsym(handle_, name);
    if (!entry) throw BarcodeLibraryError("The barcode library " + fileName_ + " has no function " + name);
    entries_.emplace(name, entry);
    return entry;
}

}  // namespace orvi
