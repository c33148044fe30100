// The print server named by CUPS_SERVER accepts connections and never answers,
// as a scheduler that hangs does. A picture without a user resolution asks for
// the printers' resolutions: it gives up on the server within seconds and is
// made for the display.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

#include "Decode.h"
#include "TempDir.h"
#include "VostBC.h"

namespace orvi::test {
namespace {

// A listening socket that never accepts: connecting works, requests go
// unanswered. CUPS_SERVER points at it for the whole process.
class SilentServer : public ::testing::Environment {
public:
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() / ("vostbc-silent-cups-" + std::to_string(getpid()));
        std::filesystem::remove(path_);
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        path_.string().copy(addr.sun_path, sizeof addr.sun_path - 1);
        ASSERT_TRUE(fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                    listen(fd_, 16) == 0)
            << "cannot listen on " << path_;
        setenv("CUPS_SERVER", path_.c_str(), 1);
    }
    void TearDown() override {
        close(fd_);
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

[[maybe_unused]] auto* const server = ::testing::AddGlobalTestEnvironment(new SilentServer);

TEST(VostBCWithSilentPrintServer, FirstBitmapGivesUpOnTheServer) {
    TempDir dir;
    const std::string file = dir / "R.BMP";
    // On a thread of its own: a call that waits on the server is left behind
    // and the test fails instead of hanging.
    auto answer = std::make_shared<std::promise<int>>();
    auto written = answer->get_future();
    const auto start = std::chrono::steady_clock::now();
    std::thread([answer, file] {
        int h = V1OpenInstance();
        V1SetShowDesc(h, 0);
        V1SetData(h, "ABC");
        answer->set_value(V1OutputBitmap(h, file.c_str(), nullptr));
        V1CloseInstance(h);
    }).detach();
    ASSERT_EQ(written.wait_for(std::chrono::seconds(40)), std::future_status::ready)
        << "the bitmap waits on a print server that does not answer";
    EXPECT_EQ(written.get(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(12));
    // Made for the display: 96 dots per inch are 3779 pixels per metre.
    EXPECT_EQ(Le32(ReadBytes(file), 38), 3779u);
}

}  // namespace
}  // namespace orvi::test
