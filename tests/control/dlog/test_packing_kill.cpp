// A packing process killed in the middle of a scan: every scan it reported
// is in the file, the half scan is wholly absent, the balances agree with the
// supplied quantities and the file passes the engine's integrity check.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "control/data/Shared.h"
#include "control/dlog/PackingSession.h"
#include "platform/jet/Database.h"
#include "tests/control/dlog/PackingFixture.h"

namespace orvi::test {
namespace {

void say(int fd, const std::string& text) {
    const std::string line = text + "\n";
    if (::write(fd, line.data(), line.size()) < 0) _exit(3);
}

// The packer: two single-line scans reported, then a scan that carries over
// two lines and stops after writing the first.
[[noreturn]] void packer(const std::string& temp, int fd) {
    try {
        shared().PackDocNumber = 7;
        shared().PackKeyKind = 0;
        jet::Database db = jet::Database::Open(temp);
        PackingPorts ports;
        bool pause = false;
        ports.lineWritten = [&](int written) {
            if (pause && written == 1) {
                say(fd, "inside");
                for (;;) ::pause();
            }
        };
        PackingSession session(db, PackDocumentFromShared(1), ports);
        for (int k = 1; k <= 2; ++k) {
            session.Scan("C3", "1", {});
            say(fd, "scanned " + std::to_string(k));
        }
        pause = true;
        session.Scan("A1", "5", {});
        say(fd, "finished");
    } catch (...) {
        say(fd, "error");
    }
    _exit(0);
}

TEST(PackingKill, AKilledScanLeavesNothingHalfDone) {
    PackingFixture f;
    f.AddDocument(1, 7, 123, {{"A1", 3, 0}, {"C3", 5, 0}, {"A1", 4, 0}});
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        packer(f.temp, fds[1]);
    }
    ::close(fds[1]);
    std::string heard, line;
    char c;
    while (::read(fds[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        heard += line + ";";
        if (line == "inside") {
            ::kill(child, SIGKILL);
            break;
        }
        line.clear();
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(heard, "scanned 1;scanned 2;inside;");
    EXPECT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(f.Supplied(1, 7), (std::vector<std::string>{"0.0/3.0", "2.0/3.0", "0.0/4.0"}));
    EXPECT_EQ(Value(f.temp, "SELECT count(*) FROM tTempDocLines WHERE BalanceQty <> Quantity - SuppliedQty"),
              "0");
    EXPECT_EQ(Value(f.temp, "PRAGMA integrity_check"), "ok");
    // The reopened session carries on from there.
    jet::Database db = jet::Database::Open(f.temp);
    shared().PackDocNumber = 7;
    shared().PackKeyKind = 0;
    PackingSession session(db, PackDocumentFromShared(1), PackingPorts{});
    EXPECT_EQ(session.Scan("A1", "5", {}).result, ScanResult::Packed);
    EXPECT_EQ(f.Supplied(1, 7), (std::vector<std::string>{"3.0/0.0", "2.0/3.0", "2.0/2.0"}));
}

}  // namespace
}  // namespace orvi::test
