// The barcode library as the control library binds it: loaded by its file name
// at the first call, each export resolved by name at its first use.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "barcode/include/VostBC.h"

namespace orvi {

// The barcode library or one of its exports cannot be found.
class BarcodeLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class VostBCLibrary {
public:
    explicit VostBCLibrary(std::string fileName = "libVostBC.so");
    ~VostBCLibrary();
    VostBCLibrary(const VostBCLibrary&) = delete;
    VostBCLibrary& operator=(const VostBCLibrary&) = delete;

    // Calls the export `name`, whose type is `Fn` (the declaration in VostBC.h);
    // throws BarcodeLibraryError when the library or the name is missing.
    template <typename Fn, typename... Args>
    auto call(const char* name, Args&&... args) {
        return reinterpret_cast<Fn*>(resolve(name))(std::forward<Args>(args)...);
    }

    // The address of the export `name`, loading the library first when needed.
    void* resolve(const char* name);

private:
    std::string fileName_;
    void* handle_ = nullptr;
    std::map<std::string, void*> entries_;
};

}  // namespace orvi

// Calls an export by its own name: VOSTBC_CALL(lib, V1SetData, h, "123").
#define VOSTBC_CALL(lib, name, ...) (lib).call<decltype(::name)>(#name __VA_OPT__(, ) __VA_ARGS__)
