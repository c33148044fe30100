#include "control/data/UpdateDocTypeDescs.h"

#include <filesystem>

#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"
#include "platform/jet/Database.h"

namespace orvi {

void UpdateDocTypeDescs(const std::string& folder) {
    const int lang = shared().LangIndex;
    if (lang != 0 && lang != 1) return;
    const std::string path = LocalDbPath(folder, MainDBFileName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    jet::Database db = jet::Database::Open(path);
    const std::string column = lang == 0 ? "[Desc]" : "[DescEng]";
    // "IS NOT" rather than "<>": a description that is still empty (Null)
    // gets its text as well; a kind without a text in the language keeps
    // the one it has.
    const std::string source = "tWizDesc." + column;
    db.Execute("UPDATE tDocTypes SET DocDesc = " + source +
               " FROM tWizDesc WHERE tDocTypes.WizFileID = tWizDesc.WizFileID AND " + source +
               " IS NOT NULL AND tDocTypes.DocDesc IS NOT " + source);
    db.Execute("UPDATE tWizFiles SET [Desc] = " + source +
               " FROM tWizDesc WHERE tWizFiles.WizFileID = tWizDesc.WizFileID AND " + source +
               " IS NOT NULL AND tWizFiles.[Desc] IS NOT " + source);
    db.Close();
}

}  // namespace orvi
