// The environment and connection handles behind a Connection, shared with
// the record sets opened on it so that no statement outlives its connection.
#pragma once

#include "platform/ado/OdbcHandles.h"

namespace orvi::ado::detail {

struct ConnectionHandles {
    OdbcHandle env;
    OdbcHandle dbc;
    bool connected = false;
    // Text crosses as UTF-16 through the wide calls, or as UTF-8 through the
    // narrow ones for a driver that has no wide calls of its own (the driver
    // manager would otherwise convert through the process locale).
    bool wide = true;

    ~ConnectionHandles() {
        if (connected) SQLDisconnect(dbc.get());
    }
};

}  // namespace orvi::ado::detail
