// The delivery log's work over the temporary document database and the log
// linked into it: logging the included shipments, the distribution route page
// of the shipments not yet logged, and the distribution report page of the
// log. Each takes its options filled from the log form at the start.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "control/data/Progress.h"
#include "platform/jet/Database.h"

namespace orvi {

struct DLogOptions {
    // The shipper that logging and the route are limited to (chkUseTrnsp with
    // a shipper chosen), and the one the report is limited to (ChkTrnspCode).
    std::optional<int32_t> routeShipper;
    std::optional<int32_t> reportShipper;
    // Document-date range of the report, as day numbers (ChkDates).
    std::optional<int32_t> fromDate;
    std::optional<int32_t> toDate;
    // 0 by date, 1 by shipper then date; any other value: no order.
    int orderBy = 0;
    // Today as a day serial, for the pages' date.
    double today = 0;
};

// Raised when the temporary database has no link to the delivery log (the
// last document scan ran without the log): nothing is written.
class DLogNotLinked : public std::runtime_error {
public:
    DLogNotLinked();
};

// Writes the included headers with a shipper and packs into the log, as one
// statement: all of them or, on an error, none. Headers already logged are
// skipped. Returns the number of rows added.
long AddToLog(jet::Database& db, const DLogOptions& options);

std::string BuildRouteSQL(const DLogOptions& options);
void CreateHTMLDRoute(const std::filesystem::path& file, jet::Database& db, const DLogOptions& options,
                      Progress& progress);

std::string BuildReportSQL(const DLogOptions& options);
void CreateHTMLReport(const std::filesystem::path& file, jet::Database& db, const DLogOptions& options,
                      Progress& progress);

}  // namespace orvi
