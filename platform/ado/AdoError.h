// A failure of the company database layer. what() is the driver's own text
// (every diagnostic record, one per line), which is what the user is shown.
#pragma once

#include <stdexcept>
#include <string>

namespace orvi::ado {

class AdoError : public std::runtime_error {
public:
    AdoError(const std::string& description, std::string sqlState = {}, long nativeError = 0)
        : std::runtime_error(description), sqlState_(std::move(sqlState)), nativeError_(nativeError) {}

    // SQLSTATE of the first diagnostic record ("08001", "28000", ...), or empty.
    const std::string& sqlState() const noexcept { return sqlState_; }
    long nativeError() const noexcept { return nativeError_; }

private:
    std::string sqlState_;
    long nativeError_;
};

}  // namespace orvi::ado
