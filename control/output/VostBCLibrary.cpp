#include "VostBCLibrary.h"

#include <dlfcn.h>

namespace orvi {

VostBCLibrary::VostBCLibrary(std::string fileName) : fileName_(std::move(fileName)) {}

VostBCLibrary::~VostBCLibrary() {
    if (handle_) ::dlclose(handle_);
}

void* VostBCLibrary::resolve(const char* name) {
    if (!handle_) {
        handle_ = ::dlopen(fileName_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = ::dlerror();
            throw BarcodeLibraryError("The barcode library " + fileName_ +
                                      " cannot be loaded: " + (why ? why : ""));
        }
    }
    auto found = entries_.find(name);
    if (found != entries_.end()) return found->second;
    void* entry = ::dlsym(handle_, name);
    if (!entry) throw BarcodeLibraryError("The barcode library " + fileName_ + " has no function " + name);
    entries_.emplace(name, entry);
    return entry;
}

}  // namespace orvi
