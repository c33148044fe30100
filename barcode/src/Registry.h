// The process-wide instance registry: handles to barcode symbols, and the text
// engine they share. Every thread may open, use and close instances of its own
// at the same time: the handle table and the reference lookup are guarded, the
// text engine guards itself.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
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
    // The symbol of a handle, or null. It stays valid until the handle is
    // closed, which its own thread does.
    BarCode* find(int handle);
    TextEngine& text();
    // The reference device's resolution, looked up once per process.
    Resolution referenceResolution();

private:
    BarCode* findLocked(int handle);

    std::mutex mutex_;  // the handle table and the text engine's creation
    std::map<uint16_t, std::unique_ptr<BarCode>> instances_;
    std::unique_ptr<TextEngine> text_;
    std::mutex referenceMutex_;  // held over the lookup: one lookup per process
    std::optional<Resolution> reference_;
};

}  // namespace orvi::barcode
