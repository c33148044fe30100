#include "control/output/SBOInfo.h"

#include <exception>

#include "control/data/ConnString.h"
#include "platform/forms/CurrentUi.h"

namespace orvi {

int16_t SBOInfo::GetDBVersion(const std::string& connString, bool silent) {
    try {
        ado::Connection connection = OpenCompanyConnection(connString, 10);
        ado::Recordset rs = connection.openRecordset("SELECT Version FROM CINF");
        const int32_t version = rs.field("Version").toLong();
        rs.close();
        return version / 1000 >= 62 ? 1 : 0;
    } catch (const std::exception& e) {
        if (!silent) CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, "תקלה");
        return -1;
    }
}

}  // namespace orvi
