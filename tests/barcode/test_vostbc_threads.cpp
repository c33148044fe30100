// One instance per thread: eight threads opening, setting, writing and closing
// instances at the same time make the same files as one thread making them in
// turn.
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "Decode.h"
#include "TempDir.h"
#include "VostBC.h"

namespace orvi::test {
namespace {

// The thread tests use eight threads, each starting its work together through a latch of this
// count.
constexpr int kThreads = 8;

struct Job {
    int type;
    std::string data;
    const char* extension;
    int rotation;
    int fontSize;  // points; each size puts other glyphs into the shared cache
    std::string desc;
};

// Every symbology and file form, rotations, font sizes and a Hebrew
// description, several times over with other data.
std::vector<Job> Jobs() {
    // Each symbology number comes with two data strings; each round picks one by its parity, so
    // rounds alternate between them.
    const struct {
        int type;
        const char* data[2];
    } kinds[] = {{0, {"CODE39", "AB-12 $/+%."}},
                 {1, {"ABC123456", "abc\tXYZ 12345"}},
                 {2, {"TEST93", "Code 93: a/b"}},
                 {3, {"A123B", "40156"}},
                 {4, {"12345678", "1234"}},
                 {5, {"123456", "80523"}},
                 {6, {"12345", "123456789"}},
                 {7, {"03600029145", "01234567890"}},
                 {8, {"0120000034", "0100000065"}},
                 {9, {"9638507", "1234567"}},
                 {10, {"590123412345", "59012341234586104"}},
                 {11, {"0112345678901231", "10ABC"}},
                 {12, {"10AB%5X", "21Z"}},
                 {13, {"A", "C"}},
                 {14, {"HELLO12", "AB\x01"}},
                 {15, {"hello 12", "Hello"}}};
    const char* extensions[] = {".BMP", ".TIF", ".EMF", ".WMF"};
    std::vector<Job> jobs;
    // Six rounds of the 16 kinds give 96 jobs, and the job's index drives every other choice
    // below.
    for (int round = 0; round < 6; ++round) {
        for (const auto& k : kinds) {
            const int i = static_cast<int>(jobs.size());
            std::string data = k.data[round % 2];
            std::string desc = i % 5 == 0 ? "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d " + std::to_string(i) : "";
            // The index cycles extension and rotation with period 4 and font size through 6 to 14;
            // job 17, for example, is a .TIF at rotation 1 in 14 points with no description, since
            // 17 is not a multiple of 5.
            jobs.push_back({k.type, data, extensions[i % 4], i % 4, 6 + i % 9, desc});
        }
    }
    return jobs;
}

// Writes job `i` to `folder`; the library's answer.
int RunJob(const Job& job, size_t i, const TempDir& dir, const std::string& folder) {
    // A non-positive handle is returned as the job's answer, so an open that fails counts as a
    // failure.
    int h = V1OpenInstance();
    if (h <= 0) return h;
    // The horizontal resolution cycles through 200, 300 and 400 dpi by index, while the vertical
    // stays at 200.
    V1SetUserResoX(h, 200 + static_cast<int>(i % 3) * 100);
    V1SetUserResoY(h, 200);
    V1SetBarType(h, job.type);
    V1SetCheckDigit(h, 1);
    V1SetUPCEUser(h, 0);
    V1SetShowDesc(h, 1);
    V1SetRotation(h, job.rotation);
    // Odd jobs ask for weight 700 and even ones for 400, so both weights go through the shared
    // glyph cache.
    V1SetFont(h, "ARIAL", job.fontSize, 0, 0, 0, i % 2 ? 700 : 400);
    int r = V1SetData(h, job.data.c_str());
    // The description is set only once the data was accepted; a refused data string skips straight
    // to closing.
    if (r == 0 && !job.desc.empty()) {
        V1SetMultiLine(h, 1);
        r = V1SetDesc(h, job.desc.c_str());
    }
    const std::string file = dir / (folder + "/F" + std::to_string(i) + job.extension);
    if (r == 0) {
        // The second character of the extension separates .BMP and .TIF, written as bitmaps, from
        // .EMF and .WMF, written as metafiles.
        const bool bitmap = job.extension[1] == 'B' || job.extension[1] == 'T';
        r = bitmap ? V1OutputBitmap(h, file.c_str(), nullptr) : V1OutputMetaFile(h, file.c_str(), nullptr);
    }
    // The instance is closed even after a failure; the first failing step's code wins over the
    // close's answer.
    const int closed = V1CloseInstance(h);
    return r != 0 ? r : closed;
}

TEST(VostBCThreads, EightThreadsWriteWhatOneThreadWrites) {
    const std::vector<Job> jobs = Jobs();
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "single");
    std::filesystem::create_directory(dir.path() / "threads");
    // The single-threaded run writes the reference files into "single" before any thread starts.
    for (size_t i = 0; i < jobs.size(); ++i) EXPECT_EQ(RunJob(jobs[i], i, dir, "single"), 0) << "job " << i;

    std::vector<int> results(jobs.size(), -1);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            // Thread t takes jobs t, t+8, t+16 and on, so every job runs once and each result slot
            // has one writer.
            for (size_t i = static_cast<size_t>(t); i < jobs.size(); i += kThreads)
                results[i] = RunJob(jobs[i], i, dir, "threads");
        });
    }
    for (std::thread& th : threads) th.join();

    for (size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_EQ(results[i], 0) << "job " << i;
        const std::string name = "F" + std::to_string(i) + jobs[i].extension;
        // The files must match byte for byte, so any sharing between instances that changes the
        // output shows here.
        EXPECT_EQ(ReadBytes(dir.path() / "threads" / name), ReadBytes(dir.path() / "single" / name)) << name;
    }
}

// Instances opened and closed in a storm on every thread: each thread's own
// handles stay usable and distinct from the others'.
TEST(VostBCThreads, HandlesOpenedAndClosedOnEveryThread) {
    std::latch start(kThreads);
    // Each thread counts only into its own slot, so the counters need no lock.
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int n = 0; n < 300; ++n) {
                // Two handles held open together must both be positive and different.
                int a = V1OpenInstance(), b = V1OpenInstance();
                int type = -1;
                // The bar type set on one handle must read back unchanged while other threads use
                // theirs.
                if (a <= 0 || b <= 0 || a == b || V1SetBarType(a, t % 16) != 0 ||
                    V1GetBarType(a, &type) != 0 || type != t % 16)
                    ++failures[static_cast<size_t>(t)];
                if (V1CloseInstance(a) != 0 || V1CloseInstance(b) != 0) ++failures[static_cast<size_t>(t)];
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
}

}  // namespace
}  // namespace orvi::test
