// The per-user temporary folder, the page writer and the page display helper.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "control/data/Shared.h"
#include "control/output/HtmlText.h"
#include "control/output/PageDisplay.h"
#include "control/output/PageWriter.h"
#include "control/output/TempFolder.h"
#include "tests/platform/jet/TempFolder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingPageWindow.h"
#include "tests/support/TempEnvFolder.h"

using namespace orvi;
using test::FileBytes;
namespace fs = std::filesystem;

namespace {}  // namespace

// TempEnvFolder points TMPDIR at a fresh folder, so the per-user folder is made inside it.
TEST(TempFolderTest, TheUsersFolderIsPrivateAndAPageFolderIsEmptiedOfFiles) {
    test::TempEnvFolder tmp{"TMPDIR"};
    const fs::path label = PreparePageFolder(kLabelFolderName);
    // The page folder sits in orvilab-<uid> under TMPDIR.
    EXPECT_EQ(label, tmp.dir.path() / ("orvilab-" + std::to_string(getuid())) / "orvlab");
    struct stat st {};
    ASSERT_EQ(stat(label.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::ofstream(label / "orvlab1.htm") << "old";
    std::ofstream(label / "B0400001.BMP") << "old";
    fs::create_directory(label / "kept");
    // Preparing the same folder again returns the same path, removes the files left in it and
    // keeps its subfolders.
    EXPECT_EQ(PreparePageFolder(kLabelFolderName), label);
    EXPECT_FALSE(fs::exists(label / "orvlab1.htm"));
    EXPECT_FALSE(fs::exists(label / "B0400001.BMP"));
    EXPECT_TRUE(fs::is_directory(label / "kept"));

    // A folder opened to others is narrowed again.
    fs::permissions(label.parent_path(), fs::perms::all);
    UserTempFolder();
    ASSERT_EQ(stat(label.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(TempFolderTest, ALinkOrAFileInItsPlaceIsRefused) {
    {
        test::TempEnvFolder tmp{"TMPDIR"};
        fs::create_directory(tmp.dir.path() / "elsewhere");
        // A symbolic link in place of the user folder is refused rather than followed.
        fs::create_directory_symlink(tmp.dir.path() / "elsewhere",
                                     tmp.dir.path() / ("orvilab-" + std::to_string(getuid())));
        EXPECT_THROW(UserTempFolder(), TempFolderError);
    }
    {
        test::TempEnvFolder tmp{"TMPDIR"};
        // The first call creates the user folder, so the file can then be written at the page
        // folder's path.
        UserTempFolder();
        std::ofstream(UserTempFolder() / "orvlab") << "a file";
        EXPECT_THROW(PreparePageFolder("orvlab"), TempFolderError);
    }
}

TEST(PageWriterTest, ReplacesTheFileWithCrLfLinesOfUtf8) {
    test::TempFolder dir;
    const fs::path page = dir.path() / "page.htm";
    // The older content is longer than the new page, so any byte left behind would show in the
    // comparison.
    std::ofstream(page) << "an older and longer page that must be gone";
    {
        PageWriter w(page);
        w.Line("<HTML>");
        w.Line("שלום");
        w.Close();
        // A second Close is allowed and adds nothing to the file.
        w.Close();
    }
    // Each line ends in CR LF, the Hebrew is stored as UTF-8, and nothing comes before "<HTML>".
    EXPECT_EQ(FileBytes(page), "<HTML>\r\n\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d\r\n");
}

TEST(PageWriterTest, AFolderThatCannotTakeTheFileIsAnError) {
    test::TempFolder dir;
    EXPECT_THROW(PageWriter(dir.path() / "missing" / "page.htm"), PageWriteError);
    // Root ignores permission bits, so the read-only case runs only for other users; the
    // permissions are restored afterwards so the folder can be removed.
    if (getuid() != 0) {
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_THROW(PageWriter(dir.path() / "page.htm"), PageWriteError);
        fs::permissions(dir.path(), fs::perms::owner_all);
    }
}

TEST(HtmlTextTest, EscapesTheFourMarkupCharacters) {
    // The single quote is left as it is; only <, >, & and " are replaced.
    EXPECT_EQ(EscapeHtml(R"(<b>&"it's"</b>)"), "&lt;b&gt;&amp;&quot;it's&quot;&lt;/b&gt;");
    EXPECT_EQ(EscapeHtml("שלום"), "שלום");
}

TEST(PageDisplayTest, SetsTheFourPropertiesThenNavigates) {
    // Shared state is reset before and after, so the recording window class registered here does
    // not reach other tests.
    shared() = SharedState{};
    test::RecordingPageWindows windows;
    windows.Register(shared().Classes);
    // A path with a space is navigated to unchanged, after the four properties are set.
    ShowPage("/tmp/a b/orvlab1.htm");
    EXPECT_EQ(windows.created, 1);
    EXPECT_EQ(windows.log, (std::vector<std::string>{"FullScreen=False", "MenuBar=True", "AddressBar=False",
                                                     "Visible=True", "Navigate /tmp/a b/orvlab1.htm"}));
    shared() = SharedState{};
}
