// The process-wide instance registry: handles to barcode symbols, and the text
// engine they share.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "BarCode.h"
#include "ReferenceDevice.h"
#include "TextEngine.h"

namespace orvi::barcode {

class Registry {
public:
    // The one registry of the process, created at the first call.
    static Registry& instance();

    // A new symbol with default settings; its handle (1 for the first), or -2
    // when every handle is taken.
    int open();
    bool close(int handle);
    // The symbol of a handle, or null.
    BarCode* find(int handle);
    TextEngine& text();
    // The reference device's resolution, looked up once per process.
    Resolution referenceResolution();

private:
    std::map<uint16_t, std::unique_ptr<BarCode>> instances_;
    std::unique_ptr<TextEngine> text_;
    std::optional<Resolution> reference_;
};

}  // namespace orvi::barcode
