#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <vector>

#include "platform/settings/SettingsStore.h"
#include "tests/platform/settings_temp_home.h"
#include "tests/support/FileBytes.h"

using namespace orvi;
using test::FileBytes;

namespace {}  // namespace

TEST(SettingsStore, FileLivesUnderTheConfigFolderPerApplication) {
    test::TempConfigHome home;
    EXPECT_EQ(SettingsFile("Orvilab3"), home.dir() / "orvilab" / "Orvilab3.ini");
    SaveSetting("Orvilab", "Params", "ConnServer", "srv1");
    SaveSetting("Orvilab3", "Params", "ConnServer", "srv3");
    EXPECT_TRUE(std::filesystem::is_regular_file(home.dir() / "orvilab" / "Orvilab.ini"));
    EXPECT_EQ(GetSetting("Orvilab", "Params", "ConnServer", "server"), "srv1");
    EXPECT_EQ(GetSetting("Orvilab3", "Params", "ConnServer", "server"), "srv3");
    EXPECT_EQ(GetSetting("Orvilab7", "Params", "ConnServer", "server"), "server");
}

TEST(SettingsStore, ValuesRoundTripAsText) {
    test::TempConfigHome home;
    const char* values[] = {
        "",
        "-1",
        "Varnok Information Systems",
        "c:\\program files\\orvilab",
        "a, b, c",
        "x = y",
        "  blanks kept  ",
        "\"quoted\"",
        "@Variant",
        "שלום עולם",
        "50%;#",
        "01/01/1980",
        "line1\r\nline2",
        "[x]",
    };
    int i = 0;
    for (const char* v : values) SaveSetting("Orvilab", "GeneralParams", "K" + std::to_string(i++), v);
    i = 0;
    for (const char* v : values)
        EXPECT_EQ(GetSetting("Orvilab", "GeneralParams", "K" + std::to_string(i++), "dflt"), v) << v;
    EXPECT_EQ(GetSetting("Orvilab", "GeneralParams", "Absent", "dflt"), "dflt");
    EXPECT_EQ(GetSetting("Orvilab", "NoSection", "K0", "dflt"), "dflt");
}

TEST(SettingsStore, SectionsAndKeysIgnoreCase) {
    test::TempConfigHome home;
    SaveSetting("Orvilab", "GeneralParams", "Language", "1");
    EXPECT_EQ(GetSetting("Orvilab", "generalparams", "LANGUAGE", "0"), "1");
    // Saving under another spelling replaces the one value instead of adding a second.
    SaveSetting("Orvilab", "GENERALPARAMS", "language", "0");
    EXPECT_EQ(GetSetting("Orvilab", "GeneralParams", "Language", "9"), "0");
    const std::string text = FileBytes(SettingsFile("Orvilab"));
    EXPECT_NE(text.find("[GeneralParams]"), std::string::npos) << text;
    EXPECT_EQ(text.find("GENERALPARAMS"), std::string::npos) << text;
    EXPECT_EQ(text.find("language"), std::string::npos) << text;
    // Keys written by hand in another case are found too.
    std::ofstream(SettingsFile("Orvilab5")) << "[packing]\nmatchfield=3\n";
    EXPECT_EQ(GetSetting("Orvilab5", "Packing", "MatchField", "0"), "3");
    // A file saved by an editor that writes a byte order mark first.
    std::ofstream(SettingsFile("Orvilab6")) << "\xEF\xBB\xBF[Packing]\r\nMatchField=4\r\n";
    EXPECT_EQ(SettingsProblem("Orvilab6"), "");
    EXPECT_EQ(GetSetting("Orvilab6", "packing", "matchfield", "0"), "4");
    SaveSetting("Orvilab6", "Packing", "Beep", "1");
    EXPECT_EQ(GetSetting("Orvilab6", "Packing", "MatchField", "0"), "4");
}

TEST(SettingsStore, UnusableStoreGivesDefaultsAndClearErrors) {
    test::TempConfigHome home;
    // The store's file is a folder: reads give defaults, saves fail with the path named.
    std::filesystem::create_directories(SettingsFile("Orvilab"));
    EXPECT_EQ(GetSetting("Orvilab", "Params", "ConnUID", "sa"), "sa");
    EXPECT_NE(SettingsProblem("Orvilab").find("Orvilab.ini"), std::string::npos);
    EXPECT_THROW(SaveSetting("Orvilab", "Params", "ConnUID", "x"), SettingsError);
    try {
        SaveSetting("Orvilab", "Params", "ConnUID", "x");
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("Orvilab.ini"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(home.dir() / "orvilab");

    // The settings folder cannot be created: the save fails, nothing else happens.
    std::ofstream(home.dir() / "orvilab") << "not a folder";
    EXPECT_THROW(SaveSetting("Orvilab", "Params", "ConnUID", "x"), SettingsError);
    EXPECT_EQ(GetSetting("Orvilab", "Params", "ConnUID", "sa"), "sa");
}

TEST(SettingsStore, DamagedFileReadsAsDefaultsAndIsNotOverwritten) {
    test::TempConfigHome home;
    std::filesystem::create_directories(SettingsFolder());
    const char raw[] = "\0\xff\n[Params\nConnUID=x\n\x01\x02";
    const std::string garbage(raw, sizeof raw - 1);
    std::ofstream(SettingsFile("Orvilab"), std::ios::binary) << garbage;
    EXPECT_EQ(GetSetting("Orvilab", "Params", "ConnUID", "sa"), "sa");
    EXPECT_NE(SettingsProblem("Orvilab").find("damaged"), std::string::npos);
    EXPECT_THROW(SaveSetting("Orvilab", "Params", "ConnUID", "y"), SettingsError);
    EXPECT_EQ(FileBytes(SettingsFile("Orvilab")), garbage);
}

TEST(SettingsStore, OnlyTheUserCanReadTheStore) {
    // The store holds the company database password, as the user's own
    // registry did: a folder the store creates and its files are open to the
    // user alone. A folder the user made keeps the mode the user gave it.
    namespace fs = std::filesystem;
    test::TempConfigHome home;
    SaveSetting("Orvilab", "Params", "ConnPWD", "secret");
    EXPECT_EQ(fs::status(SettingsFolder()).permissions(), fs::perms::owner_all);
    fs::remove_all(SettingsFolder());

    fs::create_directories(SettingsFolder());
    fs::permissions(SettingsFolder(), fs::perms(0755));
    std::ofstream(SettingsFile("Orvilab")) << "[Params]\nConnUID=sa\n";  // an older, open file
    fs::permissions(SettingsFile("Orvilab"), fs::perms(0644));
    SaveSetting("Orvilab", "Params", "ConnPWD", "secret");
    SaveSetting("Orvilab3", "Params", "ConnPWD", "secret3");
    EXPECT_EQ(fs::status(SettingsFolder()).permissions(), fs::perms(0755));
    for (const char* app : {"Orvilab", "Orvilab3"})
        EXPECT_EQ(fs::status(SettingsFile(app)).permissions(), fs::perms::owner_read | fs::perms::owner_write)
            << app;
    EXPECT_EQ(GetSetting("Orvilab", "Params", "ConnUID", "?"), "sa");
}

TEST(SettingsStore, AStoreTheUserCannotReadIsReportedAndNotSavedOver) {
    // The store's folder belongs to someone else and is closed to the user
    // (or, for a user who is not root, closed with mode 000).
    namespace fs = std::filesystem;
    test::TempConfigHome home;
    SaveSetting("Orvilab", "Params", "ConnServer", "srv");
    fs::permissions(home.dir(), fs::perms(0755));
    const bool root = ::geteuid() == 0;
    if (!root) fs::permissions(SettingsFolder(), fs::perms::none);
    const std::string before = root ? FileBytes(SettingsFile("Orvilab")) : std::string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(10);
        int failures = 0;
        const std::string problem = SettingsProblem("Orvilab");
        failures += problem.find(SettingsFile("Orvilab").string()) == std::string::npos;
        failures += GetSetting("Orvilab", "Params", "ConnServer", "server") != "server";
        try {
            SaveSetting("Orvilab", "Params", "ConnServer", "other");
            ++failures;
        } catch (const SettingsError& e) {
            failures += std::string(e.what()).find("Orvilab.ini") == std::string::npos;
        }
        _exit(failures);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    if (!root) {
        EXPECT_EQ(fs::status(SettingsFolder()).permissions(),
                  fs::perms::none);  // not opened behind the user's back
        fs::permissions(SettingsFolder(), fs::perms::owner_all);
    } else {
        EXPECT_EQ(FileBytes(SettingsFile("Orvilab")), before);
        EXPECT_EQ(fs::status(SettingsFolder()).permissions(), fs::perms::owner_all);
    }
    EXPECT_EQ(GetSetting("Orvilab", "Params", "ConnServer", "server"), "srv");
}

TEST(SettingsStore, HandEditedValuesReadAsTypedAndCommentsSurviveASave) {
    test::TempConfigHome home;
    std::filesystem::create_directories(SettingsFolder());
    const std::string text =
        "; my settings, edited by hand\r\n"
        "[Params]\r\n"
        "ConnPWD=p@ss;word\r\n"
        "# the server moved in May\r\n"
        "ConnServer=srv\\sql;port=1433\r\n"
        "Other=kept\r\n"
        "\r\n"
        "[GeneralParams]\r\n"
        "LabelName=C:\\labels\\x.lbl\r\n"
        "CompanyName=\"Varnok\" = \u05d5\u05e8\u05e0\u05d5\u05e7, a,b\r\n"
        "Slash= \r\n"
        "Lines=@Lines(not%mine)\r\n"
        "[Foreign]\r\n"
        "Key=1\r\n";
    std::ofstream(SettingsFile("Orvilab"), std::ios::binary) << text;
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Params", "ConnPWD", "p@ss;word"},
        {"Params", "ConnServer", "srv\\sql;port=1433"},
        {"GeneralParams", "LabelName", "C:\\labels\\x.lbl"},
        {"GeneralParams", "CompanyName", "\"Varnok\" = \u05d5\u05e8\u05e0\u05d5\u05e7, a,b"},
        {"GeneralParams", "Slash", " "},
        {"GeneralParams", "Lines", "@Lines(not%mine)"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetSetting("Orvilab", c.section, c.key, "?"), c.value) << c.key;

    // Saving changes the one line: every other line stays as it was.
    SaveSetting("Orvilab", "Params", "ConnPWD", "new;pass\\word");
    SaveSetting("Orvilab", "GeneralParams", "DBPath", "/data");
    std::string expected = text;
    expected.replace(expected.find("p@ss;word"), 9, "new;pass\\word");
    expected.replace(expected.find("[Foreign]"), 0, "DBPath=/data\r\n");
    EXPECT_EQ(FileBytes(SettingsFile("Orvilab")), expected);
    for (const auto& c : cases) {
        if (std::string(c.key) == "ConnPWD") continue;
        EXPECT_EQ(GetSetting("Orvilab", c.section, c.key, "?"), c.value) << c.key;
    }
}

TEST(SettingsStore, AStoreIsReadOnceForAllItsKeys) {
    // What a load reads is the file as it was when the first key was asked for.
    test::TempConfigHome home;
    SaveSetting("Orvilab", "Params", "ConnUID", "sa");
    SaveSetting("Orvilab", "Params", "ConnPWD", "one");
    SettingsStore store("Orvilab");
    EXPECT_EQ(store.get("Params", "ConnUID", "?"), "sa");
    SaveSetting("Orvilab", "Params", "ConnPWD", "two");
    EXPECT_EQ(store.get("Params", "ConnPWD", "?"), "one");
    // A save writes what it was given into the file as it is now.
    store.set("Params", "ConnUID", "manager");
    store.save();
    EXPECT_EQ(GetSetting("Orvilab", "Params", "ConnPWD", "?"), "two");
    EXPECT_EQ(GetSetting("Orvilab", "Params", "ConnUID", "?"), "manager");
}

TEST(SettingsStore, InstancesSavingAtOnceKeepEachOthersValues) {
    // Several copies of the program (or the card and a form) save into one
    // file at the same time: no value may be lost to another's rewrite.
    test::TempConfigHome home;
    constexpr int kProcesses = 4, kKeys = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int k = 0; k < kKeys; ++k)
                SaveSetting("Orvilab", "Params", "P" + std::to_string(p) + "K" + std::to_string(k), "v");
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int missing = 0;
    for (int p = 0; p < kProcesses; ++p)
        for (int k = 0; k < kKeys; ++k)
            missing +=
                GetSetting("Orvilab", "params", "p" + std::to_string(p) + "k" + std::to_string(k)) != "v";
    EXPECT_EQ(missing, 0);
}

TEST(SettingsStore, SaveCutShortIsReportedAndKeepsTheOldFile) {
    // A file size limit stands in for a full disk: the new text cannot be
    // written whole. The save must fail and the stored values stay readable.
    test::TempConfigHome home;
    SaveSetting("Orvilab", "Params", "ConnPWD", "secret");
    const std::string before = FileBytes(SettingsFile("Orvilab"));
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(SaveSetting("Orvilab", "Params", "Big", std::string(20000, 'x')), SettingsError);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(FileBytes(SettingsFile("Orvilab")), before);
    EXPECT_EQ(GetSetting("Orvilab", "Params", "ConnPWD", "?"), "secret");
    EXPECT_EQ(GetSetting("Orvilab", "Params", "Big", "none"), "none");
}
