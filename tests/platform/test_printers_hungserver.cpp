// The print server named by CUPS_SERVER accepts connections and never answers,
// as a scheduler that hangs does: every call gives up instead of waiting on it.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/printers/Printers.h"
#include "tests/platform/printers_test_home.h"

using namespace orvi;

namespace {

// A listening socket that never accepts: connecting works, requests go
// unanswered.
class SilentServer {
public:
    SilentServer() {
        path_ = std::filesystem::temp_directory_path() / ("orvi-silent-cups-" + std::to_string(getpid()));
        std::filesystem::remove(path_);
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        path_.string().copy(addr.sun_path, sizeof addr.sun_path - 1);
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(fd_, 16) != 0)
            throw std::runtime_error("cannot listen on " + path_.string());
    }
    ~SilentServer() {
        close(fd_);
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

const SilentServer server;
// Owned by GoogleTest once registered.
[[maybe_unused]] auto* const home =
    ::testing::AddGlobalTestEnvironment(new test::PrinterTestHome(server.path()));

// The printer list, taken on a thread of its own; nothing when the call has
// not ended within the limit (it is left behind, the test has failed).
std::optional<std::vector<std::string>> printersWithin(std::chrono::seconds limit) {
    auto result = std::make_shared<std::promise<std::vector<std::string>>>();
    auto listed = result->get_future();
    std::thread([result] { result->set_value(InstalledPrinters()); }).detach();
    if (listed.wait_for(limit) != std::future_status::ready) return std::nullopt;
    return listed.get();
}

}  // namespace

// The card asks for the list while it starts: it must not wait on the server
// for more than a few seconds.
TEST(PrintersWithSilentServer, ListGivesUpEmpty) {
    const auto names = printersWithin(std::chrono::seconds(40));
    ASSERT_TRUE(names) << "the printer list waits on a print server that does not answer";
    EXPECT_TRUE(names->empty());
}
