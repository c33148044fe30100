#include <gtest/gtest.h>

#include "control/data/CmdLine.h"

using orvi::GetCmdLineParam;

TEST(CmdLine, SwitchValues) {
    struct Case {
        const char* name;
        const char* line;
        const char* value;
    } cases[] = {
        {"SettingID", "/SettingID:3 /Language:English", "3"},
        {"Language", "/SettingID:3 /Language:English", "English"},
        {"ExcludePL", "/SettingID:3 /Language:English", ""},
        {"Language", "  /Language:English  ", "English"},  // blanks around the line
        {"Language", "/Language:EnglishAndMoreThanTwentyChars", "EnglishAndMoreThanTw"},  // end of line: 20
        {"ExcludePL", "/ExcludePL:1,2,3,4,5,6,7,8,9,10,11,12 /x", "1,2,3,4,5,6,7,8,9,10,11,12"},
        {"Language", "/language:English", ""},               // case matters
        {"ExcludePL", "/ExcludePL: /Language:English", ""},  // blank right after the colon
        {"ExcludePL", "/ExcludePL:1 2", "1"},
        {"Language", "/Language:\"English\"", "\"English\""},  // kept as it stands
        {"Language", "", ""},
        {"Language", "/Language", ""},  // no colon: not the switch
        {"Language", "/Language:", ""},
        {"SettingID", "x/SettingID:7", "7"},  // found anywhere
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCmdLineParam(c.name, c.line), c.value) << c.name << " in " << c.line;
}
