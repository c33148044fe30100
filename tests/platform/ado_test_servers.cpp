#include "ado_test_servers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

namespace orvi::adotest {

namespace {

std::mutex g_recordMutex;

// Port 0 lets the system pick a free port, which getsockname reads back into port. listen, with a
// backlog of eight, happens only when listen_ is set. Throws std::runtime_error when socket, bind
// or listen fails.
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

// read may return fewer bytes than asked, hence the loop; end of file or an error before n bytes
// arrive gives false.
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
        // The length is big-endian in header bytes 2 and 3 and includes the 8-byte header; a
        // smaller value ends the exchange as if the client had left.
        const size_t length = (size_t{h[2]} << 8) | h[3];
        if (length < 8) return false;
        std::vector<uint8_t> part(length - 8);
        if (!readAll(fd, part.data(), part.size())) return false;
        payload.insert(payload.end(), part.begin(), part.end());
        if (h[1] & 0x01) return true;  // end of message
    }
}

// Sends a message in packets of at most 4096 bytes, the default packet size.
void writeMessage(int fd, uint8_t type, const std::vector<uint8_t>& payload) {
    constexpr size_t kPacket = 4096;
    size_t at = 0;
    uint8_t id = 1;
    do {
        // Each packet carries at most 4088 payload bytes. A 10000-byte payload goes out as 4088,
        // 4088 and 1824 bytes with ids 1, 2 and 3, and only the last is marked as the end. An
        // empty payload still sends one header-only packet, because the loop body runs once.
        const size_t part = std::min(kPacket - 8, payload.size() - at);
        const bool last = at + part == payload.size();
        const size_t length = part + 8;
        std::vector<uint8_t> p = {type,
                                  static_cast<uint8_t>(last ? 0x01 : 0x00),
                                  static_cast<uint8_t>(length >> 8),
                                  static_cast<uint8_t>(length & 0xFF),
                                  0,
                                  0,
                                  id++,
                                  0};
        p.insert(p.end(), payload.begin() + static_cast<long>(at),
                 payload.begin() + static_cast<long>(at + part));
        for (size_t sent = 0; sent < p.size();) {
            const ssize_t w = ::write(fd, p.data() + sent, p.size() - sent);
            if (w <= 0) return;
            sent += static_cast<size_t>(w);
        }
        at += part;
    } while (at < payload.size());
}

void putLe(std::vector<uint8_t>& v, uint64_t x, int bytes) {
    for (int i = 0; i < bytes; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// UTF-8 text (Basic Multilingual Plane) as UCS-2, little-endian.
void putUcs2(std::vector<uint8_t>& v, const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char16_t u = c;
        // Lead bytes from 0xE0 start three-byte sequences and from 0xC0 two-byte ones. A lead byte
        // whose continuation bytes are cut off at the end, or any other byte, is written as its
        // own value. Example: 0xD7 0xA9 gives (0x17 << 6) | 0x29 = 0x05E9, pushed as E9 05.
        if (c >= 0xE0 && i + 2 < utf8.size()) {
            u = static_cast<char16_t>(((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) |
                                      (utf8[i + 2] & 0x3F));
            i += 3;
        } else if (c >= 0xC0 && i + 1 < utf8.size()) {
            u = static_cast<char16_t>(((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F));
            i += 2;
        } else {
            ++i;
        }
        v.push_back(static_cast<uint8_t>(u & 0xFF));
        v.push_back(static_cast<uint8_t>(u >> 8));
    }
}

// Encodes into a scratch vector so the count always agrees with what putUcs2 writes; TDS gives
// name and message lengths in characters.
size_t ucs2Length(const std::string& utf8) {
    std::vector<uint8_t> v;
    putUcs2(v, utf8);
    return v.size() / 2;
}

// UCS-2 code units as UTF-8 (enough for the tests' texts: the BMP).
std::string fromUcs2(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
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

// UCS-2 text of a LOGIN7 field (offset and length in characters at `at`).
std::string login7Text(const std::vector<uint8_t>& p, size_t at, bool password) {
    // The four bytes at `at` are a little-endian offset from the payload's start and a length in
    // characters. Too short a payload gives an empty string, and a field running past the end
    // comes back cut short.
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
    return fromUcs2(text);
}

// Reads the pre-login and the login of a client, answering the pre-login
// with a version and "encryption not supported". The LOGIN7 payload, or
// nothing when the client left or spoke otherwise.
std::optional<std::vector<uint8_t>> acceptLogin(int c) {
    uint8_t type = 0;
    std::vector<uint8_t> msg;
    // 0x12 is the pre-login message and 0x10 is LOGIN7. Any other type, or a client leaving, ends
    // the exchange, and the caller then closes the socket. Every reply in this file goes out as
    // message type 0x04.
    if (!readMessage(c, type, msg) || type != 0x12) return std::nullopt;
    writeMessage(c, 0x04,
                 {0x00, 0x00, 0x0B, 0x00, 0x06, 0x01, 0x00, 0x11, 0x00, 0x01, 0xFF, 0x0F, 0x00, 0x07, 0xD0,
                  0x00, 0x00, 0x02});
    if (!readMessage(c, type, msg) || type != 0x10) return std::nullopt;
    return msg;
}

// A DONE token: status, command and an 8-byte row count. Status bits used here: 0x0002 for an
// error, 0x0010 when the row count holds, and 0x0020 for an acknowledged attention.
void putDone(std::vector<uint8_t>& r, uint16_t status, uint16_t command, uint64_t rows) {
    r.push_back(0xFD);
    putLe(r, status, 2);
    putLe(r, command, 2);
    putLe(r, rows, 8);
}

// An error token of the server, as SQL Server sends it inside a reply.
void putError(std::vector<uint8_t>& r, uint32_t number, uint8_t severity, const std::string& text) {
    // The body is built apart because the token's 2-byte length prefix must give its size. The
    // message length and the server name's length byte count characters, not bytes.
    std::vector<uint8_t> body;
    putLe(body, number, 4);
    body.push_back(1);  // state
    body.push_back(severity);
    putLe(body, ucs2Length(text), 2);
    putUcs2(body, text);
    body.push_back(4);
    putUcs2(body, "TEST");
    body.push_back(0);  // procedure
    putLe(body, 1, 4);  // line
    r.push_back(0xAA);
    putLe(r, body.size(), 2);
    r.insert(r.end(), body.begin(), body.end());
}

// Waits for a client while the flag is clear; -1 when it was set.
int acceptClient(int fd, const std::atomic<bool>& stop) {
    // Polls in 50 ms slices so that a stop flag set by the destructor is seen soon while no client
    // is connected. Timeouts, poll errors and failed accepts just loop again.
    while (!stop) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int c = ::accept(fd, nullptr, nullptr);
        if (c >= 0) return c;
    }
    return -1;
}

}  // namespace

// The port is released before returning, so nothing in this process listens on it.
int closedPort() {
    int port = 0;
    const int fd = listenOnLoopback(port, false);
    ::close(fd);
    return port;
}

SilentServer::SilentServer() {
    // Never accepts: connections wait in the listen backlog and are never read or answered, and
    // there is no thread to stop.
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
    // stop_ is checked only while waiting for a client, so join returns once serve() is between
    // connections. A client that stays connected without sending keeps readMessage, and so this
    // destructor, waiting.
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
    // ::close(c) is the loop's step, so every accepted socket is closed, also after continue; each
    // connection is answered once and then dropped.
    for (int c; (c = acceptClient(fd_, stop_)) >= 0; ::close(c)) {
        const auto login = acceptLogin(c);
        if (!login) continue;
        {
            std::lock_guard<std::mutex> lock(g_recordMutex);
            // Offsets 40 and 44 of LOGIN7 hold the user name and password entries; each login
            // overwrites what the one before it recorded.
            user_ = login7Text(*login, 40, false);
            password_ = login7Text(*login, 44, true);
        }
        std::vector<uint8_t> r;
        putError(r, 18456, 14, "Login failed for user '" + login7Text(*login, 40, false) + "'.");
        putDone(r, 0x0002, 0, 0);  // with the error bit
        writeMessage(c, 0x04, r);
    }
}

QueryServer::QueryServer() {
    fd_ = listenOnLoopback(port_, true);
    thread_ = std::thread([this] { serve(); });
}

QueryServer::~QueryServer() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
}

std::string QueryServer::lastQuery() const {
    std::lock_guard<std::mutex> lock(g_recordMutex);
    return query_;
}

namespace {

// The fixed result: column metadata, two rows, and the closing DONE; or,
// failing, the first row and then an error in place of the second.
std::vector<uint8_t> fixedResult(bool failing) {
    // The reply is one byte vector: a column-metadata token (0x81) with its column count, then ROW
    // tokens (0xD1), then the closing DONE or an error.
    const uint8_t collation[] = {0x09, 0x04, 0xD0, 0x00, 0x34};
    std::vector<uint8_t> r = {0x81};
    putLe(r, 5, 2);
    auto column = [&](const std::string& name, std::initializer_list<uint8_t> type, bool text) {
        // Each column has a 4-byte user type, 2-byte flags, the type bytes, a collation for text,
        // and the name as a one-byte character count followed by UCS-2.
        putLe(r, 0, 4);       // user type
        putLe(r, 0x0001, 2);  // nullable
        r.insert(r.end(), type);
        if (text) r.insert(r.end(), std::begin(collation), std::end(collation));
        r.push_back(static_cast<uint8_t>(ucs2Length(name)));
        putUcs2(r, name);
    };
    column("Name", {0xE7, 0x40, 0x1F}, true);  // nvarchar(4000)
    column("Qty", {0x26, 4}, false);           // int
    column("Price", {0x6D, 8}, false);         // float
    column("DocDate", {0x6F, 8}, false);       // datetime
    column("Note", {0xE7, 0x40, 0x1F}, true);

    auto text = [&](const std::string& t) {
        putLe(r, ucs2Length(t) * 2, 2);
        putUcs2(r, t);
    };
    auto row = [&](const std::string& name, int32_t qty, double price, int32_t days,
                   const std::string* note) {
        r.push_back(0xD1);
        text(name);
        r.push_back(4);
        // Fixed-size values follow a one-byte length. A negative quantity goes out in two's
        // complement, so -3 becomes FD FF FF FF, and the memcpy below passes the double's bit
        // pattern unchanged.
        putLe(r, static_cast<uint32_t>(qty), 4);
        r.push_back(8);
        uint64_t bits;
        std::memcpy(&bits, &price, 8);
        putLe(r, bits, 8);
        r.push_back(8);
        putLe(r, static_cast<uint32_t>(days), 4);
        putLe(r, 300u * 3600u * 10u, 4);  // 10:00:00 in 1/300 seconds
        if (note)
            text(*note);
        else
            putLe(r, 0xFFFF, 2);  // Null
    };
    std::string longNote;
    for (int i = 0; i < 1500; ++i) longNote += "ש";
    // Days from 1 January 1900: 20 October 2026 and 1 January 1900 itself.
    row("גבינה לבנה 5%", 12, 9.9, 46313, &longNote);
    if (failing) {
        putError(r, 8115, 16, "Arithmetic overflow error converting expression to data type int.");
        putDone(r, 0x0002, 0xC1, 1);
        return r;
    }
    row("Milk", -3, 0.5, 0, nullptr);
    putDone(r, 0x0010, 0xC1, 2);
    return r;
}

// A product tree's lines (the shape of the tree query of the item selection):
// the first line of component A00011, then the connection's failure in place
// of the second line.
std::vector<uint8_t> failingTreeResult() {
    const uint8_t collation[] = {0x09, 0x04, 0xD0, 0x00, 0x34};
    std::vector<uint8_t> r = {0x81};
    putLe(r, 4, 2);
    auto column = [&](const std::string& name, std::initializer_list<uint8_t> type, bool text) {
        putLe(r, 0, 4);
        putLe(r, 0x0001, 2);
        r.insert(r.end(), type);
        if (text) r.insert(r.end(), std::begin(collation), std::end(collation));
        r.push_back(static_cast<uint8_t>(ucs2Length(name)));
        putUcs2(r, name);
    };
    column("Code", {0xE7, 0x28, 0x00}, true);  // nvarchar(20)
    column("Qauntity", {0x6D, 8}, false);      // float
    column("ChildCode", {0xE7, 0x28, 0x00}, true);
    column("Quantity", {0x6D, 8}, false);
    auto text = [&](const std::string& t) {
        putLe(r, ucs2Length(t) * 2, 2);
        putUcs2(r, t);
    };
    auto number = [&](double v) {
        r.push_back(8);
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        putLe(r, bits, 8);
    };
    r.push_back(0xD1);
    text("TREEFAIL");
    number(1);
    text("A00011");
    number(4);
    putError(r, 10054, 20, "Communication link failure");
    putDone(r, 0x0002, 0xC1, 1);
    return r;
}

}  // namespace

void QueryServer::serve() {
    for (int c; (c = acceptClient(fd_, stop_)) >= 0; ::close(c)) {
        if (!acceptLogin(c)) continue;
        // A LOGINACK token (0xAD) needs a 2-byte length, so its body is assembled first, then a
        // DONE follows. Any user and password are accepted.
        std::vector<uint8_t> ack = {0xAD};
        std::vector<uint8_t> body = {1, 0x74, 0x00, 0x00, 0x04};
        body.push_back(4);
        putUcs2(body, "TEST");
        body.insert(body.end(), {15, 0, 0x07, 0xD0});
        putLe(ack, body.size(), 2);
        ack.insert(ack.end(), body.begin(), body.end());
        putDone(ack, 0, 0, 0);
        writeMessage(c, 0x04, ack);

        uint8_t type = 0;
        std::vector<uint8_t> msg;
        // stop_ is seen only between messages, because readMessage blocks until the client sends
        // or leaves.
        while (!stop_ && readMessage(c, type, msg)) {
            if (type != 0x01) {  // anything but a query: done (an attention: acknowledged)
                std::vector<uint8_t> done;
                // This DONE is also the only answer a WAITFOR query ever gets, once the client
                // sends its attention.
                putDone(done, type == 0x06 ? 0x0020 : 0, 0, 0);
                writeMessage(c, 0x04, done);
                continue;
            }
            const size_t headers =
                msg.size() >= 4 ? (msg[0] | (msg[1] << 8) | (msg[2] << 16) | (msg[3] << 24)) : 0;
            std::u16string sql;
            for (size_t i = headers; i + 1 < msg.size(); i += 2)
                sql.push_back(static_cast<char16_t>(msg[i] | (msg[i + 1] << 8)));
            const std::string text = fromUcs2(sql);
            {
                std::lock_guard<std::mutex> lock(g_recordMutex);
                query_ = text;
            }
            // The substring tests are case-sensitive and run in this order. A text with WAITFOR
            // gets no answer even when it holds SELECT, TREEFAIL wins over SELECT, and OVERFLOW
            // counts only within a SELECT.
            if (text.find("WAITFOR") != std::string::npos) {
                // A server busy with a long query: no answer until cancelled.
            } else if (text.find("TREEFAIL") != std::string::npos) {
                writeMessage(c, 0x04, failingTreeResult());
            } else if (text.find("SELECT") != std::string::npos) {
                writeMessage(c, 0x04, fixedResult(text.find("OVERFLOW") != std::string::npos));
            } else {
                std::vector<uint8_t> done;
                putDone(done, 0, 0, 0);
                writeMessage(c, 0x04, done);
            }
        }
    }
}

}  // namespace orvi::adotest
