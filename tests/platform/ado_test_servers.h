// Stand-ins for SQL Servers that cannot run here, on 127.0.0.1: a port on
// which nothing listens, a server that accepts and never answers, and a
// server that answers every login with SQL Server's "login failed" error.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace orvi::adotest {

// A port with no listener (bound once, then released).
int closedPort();

// Accepts connections and never writes a byte.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Answers the pre-login and refuses the login with error 18456, recording the
// user name and password the client sent.
class RefusingServer {
public:
    RefusingServer();
    ~RefusingServer();
    int port() const { return port_; }
    std::string lastUser() const;
    std::string lastPassword() const;

private:
    void serve();
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::string user_, password_;
    std::thread thread_;
};

// Accepts any login and answers every query with one fixed result set:
// a Hebrew name (nvarchar), a quantity (int), a price (float), a date
// (datetime) and a note (nvarchar, Null in the second row and a text of 1500
// Hebrew letters in the first); a query holding OVERFLOW fails after its
// first row, and one holding WAITFOR gets no answer until the client cancels
// it. A query holding TREEFAIL gets the first line of a product tree
// (columns Code, Qauntity, ChildCode, Quantity) and then a failure of the
// connection in place of the second line. Records the last query text it was
// sent.
class QueryServer {
public:
    QueryServer();
    ~QueryServer();
    int port() const { return port_; }
    std::string lastQuery() const;

private:
    void serve();
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::string query_;
    std::thread thread_;
};

}  // namespace orvi::adotest
