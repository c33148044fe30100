// The barcode library's calls that the label output makes, by export name:
// open and close an instance, set an integer, single or text property, write
// a bitmap. The real one calls libVostBC.so; tests put a recording double in
// its place. Results are the library's: 0, or a negative error code.
#pragma once

#include <memory>
#include <string>

namespace orvi {

class VostBCLibrary;

class BarcodeApi {
public:
    virtual ~BarcodeApi() = default;
    virtual int OpenInstance() = 0;
    virtual int CloseInstance(int h) = 0;
    // name is the export, for example "V1SetDimX".
    virtual int SetInt(int h, const char* name, int value) = 0;
    virtual int SetSingle(int h, const char* name, float value) = 0;
    virtual int SetText(int h, const char* name, const std::string& value) = 0;
    virtual int OutputBitmap(int h, const std::string& path) = 0;
};

// The real library, loaded by its file name; every export this output uses
// is resolved here, so a missing library or export fails before any drawing
// (BarcodeLibraryError naming the file or the export). Calls on different
// handles may come from different threads: the library guards its instance
// registry and its text drawing.
std::unique_ptr<BarcodeApi> OpenVostBC(const std::string& fileName = "libVostBC.so");

// The library's error code (negative, as an export returns it) in words.
std::string BarcodeErrorText(int code);

}  // namespace orvi
