/*
 * Checks that LangText picks a message by number in the language held in shared().LangIndex, and
 * that LangGridAlign follows the same index.
 */
#include <gtest/gtest.h>

#include "control/data/LangText.h"

using orvi::LangText;
using orvi::shared;

TEST(LangText, ByNumberAndLanguage) {
    struct Case {
        int16_t lang;
        int n;
        const char* text;
    } cases[] = {
        {0, 1, "תקלה"},  {1, 1, "Error"},       {-1, 1, "תקלה"}, {1, 89, "Scan is stopped by the user"},
        {0, 0, ""},      {1, 90, ""},           {0, -3, ""},     {1, 20, "Unit"},
        {1, 63, "Unit"}, {0, 63, "יחידת מידה"},
    };
    for (const auto& c : cases) {
        shared().LangIndex = c.lang;
        EXPECT_EQ(LangText(c.n), c.text) << "lang " << c.lang << " n " << c.n;
    }
    shared().LangIndex = -1;
    EXPECT_EQ(orvi::LangGridAlign(), 7);
    shared().LangIndex = 1;
    EXPECT_EQ(orvi::LangGridAlign(), 1);
    // LangIndex lives in shared state, so the test sets it back to 0 for the tests that run after
    // it.
    shared().LangIndex = 0;
}
