/*
 * Binds the barcode library's exports to the BarcodeApi calls and turns the library's error codes
 * into words. VostBCApi loads the library, then resolves every export it uses once, in its
 * constructor. It keeps the property setters in three maps keyed by export name, one per value
 * type. Each Set call looks its name up only in the map of its own type, so an integer export
 * passed to SetSingle raises BarcodeLibraryError. OpenVostBC returns such an instance behind the
 * interface.
 */
#include "control/output/BarcodeApi.h"

#include <map>
#include <string_view>

#include "control/output/VostBCLibrary.h"

namespace orvi {

namespace {

using IntSetter = int(int, int);
using SingleSetter = int(int, float);
using TextSetter = int(int, const char*);

// The setter exports grouped by argument type. These arrays decide which names each Set method
// accepts.
constexpr const char* kIntExports[] = {
    "V1SetUnit",      "V1SetBarType",  "V1SetHoriAlign",  "V1SetVertAlign", "V1SetRotation",
    "V1SetC128User",  "V1SetC39Ascii", "V1SetCheckDigit", "V1SetMatchDesc", "V1SetMatchFrame",
    "V1SetMultiLine", "V1SetShowDesc", "V1SetUPCEUser",   "V1SetUserResoX", "V1SetUserResoY"};
constexpr const char* kSingleExports[] = {"V1SetDimX", "V1SetWideBarRatio", "V1SetBarHeight"};
constexpr const char* kTextExports[] = {"V1SetData", "V1SetDesc"};

class VostBCApi final : public BarcodeApi {
public:
    // lib_ is the first member, so the library is loaded before the body resolves the exports from
    // it.
    explicit VostBCApi(const std::string& fileName) : lib_(fileName) {
        open_ = reinterpret_cast<int (*)()>(lib_.resolve("V1OpenInstance"));
        close_ = reinterpret_cast<int (*)(int)>(lib_.resolve("V1CloseInstance"));
        output_ = reinterpret_cast<int (*)(int, const char*, const void*)>(lib_.resolve("V1OutputBitmap"));
        for (const char* n : kIntExports) ints_[n] = reinterpret_cast<IntSetter*>(lib_.resolve(n));
        for (const char* n : kSingleExports) singles_[n] = reinterpret_cast<SingleSetter*>(lib_.resolve(n));
        for (const char* n : kTextExports) texts_[n] = reinterpret_cast<TextSetter*>(lib_.resolve(n));
    }

    int OpenInstance() override { return open_(); }
    int CloseInstance(int h) override { return close_(h); }
    int SetInt(int h, const char* name, int value) override { return find(ints_, name)(h, value); }
    int SetSingle(int h, const char* name, float value) override { return find(singles_, name)(h, value); }
    int SetText(int h, const char* name, const std::string& value) override {
        return find(texts_, name)(h, value.c_str());
    }
    // The third argument of V1OutputBitmap is always passed as nullptr.
    int OutputBitmap(int h, const std::string& path) override { return output_(h, path.c_str(), nullptr); }

private:
    // Looks up an export by its text. A name missing from that type's table throws
    // BarcodeLibraryError naming the export.
    template <class Fn>
    static Fn* find(const std::map<std::string_view, Fn*>& table, const char* name) {
        const auto it = table.find(name);
        if (it == table.end()) throw BarcodeLibraryError(std::string("No barcode library export ") + name);
        return it->second;
    }

    VostBCLibrary lib_;
    int (*open_)() = nullptr;
    int (*close_)(int) = nullptr;
    int (*output_)(int, const char*, const void*) = nullptr;
    // The keys are string_views into the string literals of the arrays above, which live for the
    // whole program. A lookup by const char* compares the text.
    std::map<std::string_view, IntSetter*> ints_;
    std::map<std::string_view, SingleSetter*> singles_;
    std::map<std::string_view, TextSetter*> texts_;
};

}  // namespace

std::unique_ptr<BarcodeApi> OpenVostBC(const std::string& fileName) {
    return std::make_unique<VostBCApi>(fileName);
}

std::string BarcodeErrorText(int code) {
    static const std::map<int, const char*> texts = {
        {2006, "unknown symbology"},
        {2007, "bar height out of range"},
        {2008, "narrow bar width out of range"},
        {2009, "data too long"},
        {2010, "text too long"},
        {2014, "wide to narrow ratio out of range"},
        {2016, "no data"},
        {2017, "bad Code 128 escape"},
        {2018, "Code 128 data must start with an escape"},
        {2019, "character outside the Code 128 set"},
        {2020, "character Code 39 cannot encode"},
        {2021, "character Code 39 full ASCII cannot encode"},
        {2023, "Interleaved 2 of 5 takes digits only"},
        {2035, "EAN-8 needs 7 digits and a check digit"},
        {2036, "EAN-13 needs 12 digits and a check digit"},
        {2037, "wrong length for EAN-8"},
        {2038, "too short for EAN-8"},
        {2039, "too short for EAN-13"},
        {2040, "wrong length for EAN-13"},
        {2043, "EAN takes digits only"},
        {2052, "the bitmap cannot be created"},
        {2050, "no bitmap path"},
        {2051, "the old bitmap cannot be removed"},
        {2, "unknown instance"},
    };
    // The sign is dropped, so -2009 and 2009 both give "barcode library error 2009: data too
    // long".
    const int n = code < 0 ? -code : code;
    const auto it = texts.find(n);
    // A code without a text gets only its number: -5 gives "barcode library error 5".
    return "barcode library error " + std::to_string(n) +
           (it != texts.end() ? std::string(": ") + it->second : "");
}

}  // namespace orvi
