// A barcode library double: records every call as "V1SetDimX 0.01" (handle
// left out), refuses the data values it is told to refuse with the code it
// is given, and writes a small file for each bitmap so that names can be
// checked. Safe to call from several threads.
#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "control/output/BarcodeApi.h"

namespace orvi::test {

class RecordingBarcodeApi final : public BarcodeApi {
public:
    int OpenInstance() override { return add("V1OpenInstance", ""), ++handles_; }
    int CloseInstance(int) override { return add("V1CloseInstance", ""), 0; }
    int SetInt(int, const char* name, int value) override { return add(name, std::to_string(value)), 0; }
    int SetSingle(int, const char* name, float value) override {
        std::ostringstream s;
        s << value;
        return add(name, s.str()), 0;
    }
    int SetText(int, const char* name, const std::string& value) override {
        add(name, value);
        const auto it = refuse.find(value);
        return it == refuse.end() ? 0 : it->second;
    }
    int OutputBitmap(int, const std::string& path) override {
        add("V1OutputBitmap", path);
        std::ofstream(path) << "BM";
        return 0;
    }

    std::vector<std::string> Calls() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    // The calls of one name, with their arguments only.
    std::vector<std::string> Args(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& c : Calls())
            if (c.rfind(name + " ", 0) == 0) out.push_back(c.substr(name.size() + 1));
        return out;
    }

    // An api that forwards every call to this one (for code that owns its library).
    std::unique_ptr<BarcodeApi> Share() {
        struct Proxy final : BarcodeApi {
            explicit Proxy(BarcodeApi& to) : to(to) {}
            int OpenInstance() override { return to.OpenInstance(); }
            int CloseInstance(int h) override { return to.CloseInstance(h); }
            int SetInt(int h, const char* n, int v) override { return to.SetInt(h, n, v); }
            int SetSingle(int h, const char* n, float v) override { return to.SetSingle(h, n, v); }
            int SetText(int h, const char* n, const std::string& v) override { return to.SetText(h, n, v); }
            int OutputBitmap(int h, const std::string& p) override { return to.OutputBitmap(h, p); }
            BarcodeApi& to;
        };
        return std::make_unique<Proxy>(*this);
    }

    // Data values the library refuses, with the (negative) code it returns.
    std::map<std::string, int> refuse;

private:
    void add(const char* name, const std::string& arg) {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::string(name) + " " + arg);
    }
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    int handles_ = 0;
};

}  // namespace orvi::test
