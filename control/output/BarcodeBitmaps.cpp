/*
 * Turns one barcode cell's values in a label record set into BMP files through the barcode
 * library. CreateBarcodeBitmaps walks the records once. It gives each record that has a value a
 * job named by its ordinal and notes the first job of each distinct value. Only those first jobs
 * are drawn, by worker threads that each open their own library instance and take jobs from a
 * shared atomic counter. The calling thread pumps progress until the workers end. Then every
 * repeated value takes its first job's result and gets a hard link, or a copy, of its file.
 */
#include "control/output/BarcodeBitmaps.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <future>
#include <thread>
#include <unordered_map>

#include "control/data/ConvertUtf8.h"
#include "control/data/Progress.h"
#include "platform/jet/Recordset.h"

namespace orvi {

namespace fs = std::filesystem;

BarSymbology MapBarType(int16_t barType) {
    // Designer's list position -> library symbology code.
    static constexpr int kLibraryType[] = {
        0,   // "CODE-39"
        0,   // "CODE-39 Ascii"
        1,   // "CODE-128"
        14,  // "CODE-128A"
        15,  // "CODE-128B"
        9,   // "EAN-8"
        10,  // "EAN-13"
        4,   // "Interleaved 2 of 5"
    };
    // Positions 0 to 7 map through the table; only position 1 forces full ASCII. Any other value
    // passes through unchanged, so 12 asks the library for type 12.
    if (barType >= 0 && barType < static_cast<int16_t>(std::size(kLibraryType)))
        return {kLibraryType[barType], barType == 1};
    return {barType, false};
}

std::string BarcodeBmpName(int fieldNumber, int32_t ordinal) {
    char buf[40];
    // The widths are minimums: field 123 and ordinal 123456 give B123123456.BMP.
    std::snprintf(buf, sizeof buf, "B%02d%05d.BMP", fieldNumber, static_cast<int>(ordinal));
    return buf;
}

int OutputBarcodeBitmap(const std::string& data, const std::string& path, const LabelBarDef& bar, int handle,
                        BarcodeApi& api) {
    const BarSymbology sym = MapBarType(bar.BarType);
    // The library takes -1 for on and 0 for off.
    const int on = -1;
    const auto flag = [&](bool b) { return b ? on : 0; };
    api.SetInt(handle, "V1SetUnit", 0);
    api.SetInt(handle, "V1SetBarType", sym.libraryType);
    api.SetInt(handle, "V1SetC128User", flag(bar.C128User));
    api.SetInt(handle, "V1SetC39Ascii", flag(bar.C39Ascii || sym.forceC39Ascii));
    api.SetInt(handle, "V1SetCheckDigit", flag(bar.CheckDigit));
    api.SetInt(handle, "V1SetUPCEUser", 0);
    // Only a refused data or text ends the setup early; the results of the other setters are
    // ignored.
    if (const int r = api.SetText(handle, "V1SetData", data); r < 0) return r;
    if (const int r = api.SetText(handle, "V1SetDesc", data); r < 0) return r;
    // A DimX of zero or less becomes 0.01 and a ratio of zero or less becomes 2.2; BarHeight is
    // passed as it is.
    api.SetSingle(handle, "V1SetDimX", bar.DimX > 0 ? bar.DimX : 0.01f);
    api.SetSingle(handle, "V1SetWideBarRatio", bar.WideBarRatio > 0 ? bar.WideBarRatio : 2.2f);
    api.SetSingle(handle, "V1SetBarHeight", bar.BarHeight);
    api.SetInt(handle, "V1SetHoriAlign", 1);
    api.SetInt(handle, "V1SetVertAlign", 1);
    api.SetInt(handle, "V1SetRotation", 0);
    api.SetInt(handle, "V1SetMatchDesc", 0);
    api.SetInt(handle, "V1SetMatchFrame", 0);
    api.SetInt(handle, "V1SetMultiLine", 0);
    api.SetInt(handle, "V1SetShowDesc", flag(bar.ShowDesc));
    // The library always draws at 200 dots per inch; the page sizes the image.
    api.SetInt(handle, "V1SetUserResoX", 200);
    api.SetInt(handle, "V1SetUserResoY", 200);
    // A positive result from OutputBitmap is reported as 0, so callers test only for a negative
    // code.
    return std::min(api.OutputBitmap(handle, path), 0);
}

namespace {

// The text a record gives its barcode, or "" for none.
std::string BarcodeData(const Variant& value, const LabelBarDef& bar) {
    if (value.isNull() || value.isEmpty()) return {};
    std::string data = value.toString();
    if (data.empty()) return {};
    // The cut counts characters rather than bytes, so a multi-byte character is never split. The
    // prefix is added after the cut: "ABCDEF" with LeftLen 4 and prefix "X" gives "XABCD".
    if (bar.LeftLen > 0) {
        std::u32string chars = Utf8ToChars(data);
        if (chars.size() > static_cast<size_t>(bar.LeftLen)) {
            chars.resize(static_cast<size_t>(bar.LeftLen));
            data = CharsToUtf8(chars);
        }
    }
    return bar.LeftPrefix + data;
}

struct Job {
    int32_t ordinal;
    std::string data;
    // Repeats of a value point to the first job so they can take its result and its file.
    size_t firstSame;  // index of the job that draws this value (itself when first)
    int result = 0;
};

// An instance of the library, closed on every path.
class Instance {
public:
    // The destructor closes the handle even when a library call throws inside a worker.
    explicit Instance(BarcodeApi& api) : api_(api), handle_(api.OpenInstance()) {}
    ~Instance() { api_.CloseInstance(handle_); }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    int handle() const { return handle_; }

private:
    BarcodeApi& api_;
    int handle_;
};

}  // namespace

BitmapRunResult CreateBarcodeBitmaps(const BarcodeCell& cell, const LabelBarDef& bar, jet::Recordset& records,
                                     BarcodeApi& api, Progress& progress, unsigned threads) {
    BitmapRunResult result;
    std::vector<Job> jobs;
    std::vector<size_t> toDraw;
    std::unordered_map<std::string, size_t> firstOf;
    int32_t ordinal = 0;
    // MoveFirst is skipped on an empty record set, which has no first record.
    if (!(records.Bof() && records.Eof())) records.MoveFirst();
    for (; !records.Eof(); records.MoveNext()) {
        // The ordinal counts every record, including those without a value: records "A", Null, "B"
        // give ordinals 1 and 3.
        ++ordinal;
        std::string data = BarcodeData(records.Field(cell.columnName), bar);
        if (data.empty()) continue;
        // try_emplace keeps the index of the value's first job, and only a new value is queued for
        // drawing.
        const auto [it, isNew] = firstOf.try_emplace(data, jobs.size());
        if (isNew) toDraw.push_back(jobs.size());
        jobs.push_back(Job{ordinal, std::move(data), it->second});
    }
    if (jobs.empty()) return result;

    const auto pathOf = [&](const Job& j) {
        return (cell.folder / BarcodeBmpName(cell.fieldNumber, j.ordinal)).string();
    };
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // At most one thread per 64 distinct values, rounded up: 100 values allow 2 threads, and never
    // fewer than 1.
    threads = std::min<unsigned>(threads, static_cast<unsigned>((toDraw.size() + 63) / 64));
    threads = std::max(threads, 1u);

    std::atomic<size_t> next{0};
    std::atomic<bool> cancel{false};
    const auto worker = [&] {
        Instance instance(api);
        // next++ is atomic, so each value is drawn by exactly one worker. cancel is tested before
        // each job, so a stop lets the job in hand finish.
        for (size_t i; !cancel && (i = next++) < toDraw.size();) {
            Job& job = jobs[toDraw[i]];
            job.result = OutputBarcodeBitmap(job.data, pathOf(job), bar, instance.handle(), api);
        }
    };
    std::vector<std::future<void>> running;
    for (unsigned t = 0; t < threads; ++t) running.push_back(std::async(std::launch::async, worker));
    // The user interface stays live (Stop) while the workers draw.
    for (auto& f : running) {
        // Waiting in 20 ms slices lets the user interface run, and a stop request sets cancel for
        // the workers.
        while (f.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
            progress.Pump();
            if (progress.StopRequested()) cancel = true;
        }
    }
    // Every future is collected before any exception is rethrown, so all workers have ended; the
    // first exception found is the one thrown.
    std::exception_ptr failure;
    for (auto& f : running) {
        try {
            f.get();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
    progress.Pump();
    // A stop, even one that comes after the last job, throws RunStopped and discards the counts;
    // files already written stay on disk.
    if (cancel || progress.StopRequested()) throw RunStopped();

    for (Job& job : jobs) {
        const Job& first = jobs[job.firstSame];
        // A repeated value takes its first job's result, so a rejected value is reported once for
        // each of its records.
        if (&job != &first) job.result = first.result;
        if (job.result < 0) {
            result.rejected.push_back({job.ordinal, job.data, job.result});
            continue;
        }
        if (&job == &first) {
            ++result.drawn;
            continue;
        }
        std::error_code ec;
        // When the hard link cannot be made, the file is copied over any file of that name; a
        // failed copy throws.
        fs::create_hard_link(pathOf(first), pathOf(job), ec);
        if (ec) fs::copy_file(pathOf(first), pathOf(job), fs::copy_options::overwrite_existing);
        ++result.linked;
    }
    return result;
}

}  // namespace orvi
