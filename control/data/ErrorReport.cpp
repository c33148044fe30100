#include "control/data/ErrorReport.h"

#include <iostream>

#include "control/data/Shared.h"

namespace orvi {

void ReportError(const std::string& title, const std::string& text) {
    if (shared().ErrorReporter) {
        shared().ErrorReporter(title, text);
        return;
    }
    std::cerr << title << ": " << text << '\n';
}

ErrorReporterFn SetErrorReporter(ErrorReporterFn reporter) {
    ErrorReporterFn previous = std::move(shared().ErrorReporter);
    shared().ErrorReporter = std::move(reporter);
    return previous;
}

}  // namespace orvi
