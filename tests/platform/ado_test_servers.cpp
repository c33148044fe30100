#include "ado_test_servers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace orvi::adotest {

namespace {

std::mutex g_recordMutex;

int listenOnLoopback(int& port, bool listen_) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket");
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("bind");
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    if (listen_ && ::listen(fd, 8) != 0) throw std::runtime_error("listen");
    return fd;
}

bool readAll(int fd, uint8_t* buf, size_t n) {
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, buf + got, n - got);
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

// One whole TDS message (its packets joined); false when the client left.
bool readMessage(int fd, uint8_t& type, std::vector<uint8_t>& payload) {
    payload.clear();
    for (;;) {
        uint8_t h[8];
        if (!readAll(fd, h, 8)) return false;
        type = h[0];
        const size_t length = (size_t{h[2]} << 8) | h[3];
        if (length < 8) return false;
        std::vector<uint8_t> part(length - 8);
        if (!readAll(fd, part.data(), part.size())) return false;
        payload.insert(payload.end(), part.begin(), part.end());
        if (h[1] & 0x01) return true;  // end of message
    }
}

void writeMessage(int fd, uint8_t type, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> p = {type, 0x01, 0, 0, 0, 0, 1, 0};
    const size_t length = payload.size() + 8;
    p[2] = static_cast<uint8_t>(length >> 8);
    p[3] = static_cast<uint8_t>(length & 0xFF);
    p.insert(p.end(), payload.begin(), payload.end());
    size_t sent = 0;
    while (sent < p.size()) {
        const ssize_t w = ::write(fd, p.data() + sent, p.size() - sent);
        if (w <= 0) return;
        sent += static_cast<size_t>(w);
    }
}

void putLe(std::vector<uint8_t>& v, uint64_t x, int bytes) {
    for (int i = 0; i < bytes; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

void putUcs2(std::vector<uint8_t>& v, const std::string& ascii) {
    for (char c : ascii) {
        v.push_back(static_cast<uint8_t>(c));
        v.push_back(0);
    }
}

// UCS-2 text of a LOGIN7 field (offset and length in characters at `at`).
std::string login7Text(const std::vector<uint8_t>& p, size_t at, bool password) {
    if (p.size() < at + 4) return {};
    const size_t offset = p[at] | (p[at + 1] << 8);
    const size_t chars = p[at + 2] | (p[at + 3] << 8);
    std::u16string text;
    for (size_t i = 0; i < chars && offset + 2 * i + 1 < p.size(); ++i) {
        uint8_t lo = p[offset + 2 * i], hi = p[offset + 2 * i + 1];
        if (password) {  // each byte: XOR 0xA5, then swap the nibbles back
            lo ^= 0xA5;
            lo = static_cast<uint8_t>((lo << 4) | (lo >> 4));
            hi ^= 0xA5;
            hi = static_cast<uint8_t>((hi << 4) | (hi >> 4));
        }
        text.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
    std::string out;
    for (char16_t c : text) {  // enough for the tests' texts: UTF-8 of the BMP
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace

int closedPort() {
    int port = 0;
    const int fd = listenOnLoopback(port, false);
    ::close(fd);
    return port;
}

SilentServer::SilentServer() {
    fd_ = listenOnLoopback(port_, true);
}
SilentServer::~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
}

RefusingServer::RefusingServer() {
    fd_ = listenOnLoopback(port_, true);
    thread_ = std::thread([this] { serve(); });
}

RefusingServer::~RefusingServer() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
}

std::string RefusingServer::lastUser() const {
    std::lock_guard<std::mutex> lock(g_recordMutex);
    return user_;
}

std::string RefusingServer::lastPassword() const {
    std::lock_guard<std::mutex> lock(g_recordMutex);
    return password_;
}

void RefusingServer::serve() {
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) continue;
        uint8_t type = 0;
        std::vector<uint8_t> msg;
        // Pre-login: answer with a version and "encryption not supported".
        if (readMessage(c, type, msg) && type == 0x12) {
            std::vector<uint8_t> r = {0x00, 0x00, 0x0B, 0x00, 0x06, 0x01, 0x00, 0x11, 0x00,
                                      0x01, 0xFF, 0x0F, 0x00, 0x07, 0xD0, 0x00, 0x00, 0x02};
            writeMessage(c, 0x04, r);
            if (readMessage(c, type, msg) && type == 0x10) {
                {
                    std::lock_guard<std::mutex> lock(g_recordMutex);
                    user_ = login7Text(msg, 40, false);
                    password_ = login7Text(msg, 44, true);
                }
                const std::string text = "Login failed for user '" + login7Text(msg, 40, false) + "'.";
                std::vector<uint8_t> body;
                putLe(body, 18456, 4);
                body.push_back(1);   // state
                body.push_back(14);  // class
                putLe(body, text.size(), 2);
                putUcs2(body, text);
                body.push_back(4);
                putUcs2(body, "TEST");
                body.push_back(0);  // procedure
                putLe(body, 1, 4);  // line
                std::vector<uint8_t> r2 = {0xAA};
                putLe(r2, body.size(), 2);
                r2.insert(r2.end(), body.begin(), body.end());
                r2.push_back(0xFD);  // DONE with the error bit
                putLe(r2, 0x0002, 2);
                putLe(r2, 0, 2);
                putLe(r2, 0, 8);
                writeMessage(c, 0x04, r2);
            }
        }
        ::close(c);
    }
}

}  // namespace orvi::adotest
