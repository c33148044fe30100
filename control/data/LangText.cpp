/*
 * Supplies the numbered texts shown by code and the direction words used by HTML pages, both
 * chosen by the shared language. LangText and LangGridAlign read shared().LangIndex on every call,
 * so a change of language takes effect on the next call. SetLangDirection writes
 * shared().HtmlAlignWord and shared().HtmlDirWord as a pair.
 */
#include "control/data/LangText.h"

#include <array>

namespace orvi {

namespace {

// Holds one text in both languages, so a single number picks out either form; several numbers
// share the same wording, such as 11 and 19, yet stay separate because callers use the numbers.
struct TextPair {
    const char* hebrew;
    const char* english;
};

// Texts shown by code, numbered from 1; the numbers are fixed.
// clang-format off
constexpr std::array<TextPair, 89> kTexts{{
    /*  1 */ {"תקלה", "Error"},
    /*  2 */ {"הבדיקה הסתיימה בהצלחה", "Test is successfull"},
    /*  3 */ {"הבדיקה לא הסתיימה בהצלחה", "Test is unsuccessfull"},
    /*  4 */ {"תאור", "Description"},
    /*  5 */ {"תנועה אחרונה שנמשכה", "Last Transaction"},
    /*  6 */ {"משיכה הבאה החל מתנועה", "Next scan start"},
    /*  7 */ {"סוג מסמך", "Doc. type"},
    /*  8 */ {"אסמכתא", "Doc. No."},
    /*  9 */ {"תאריך", "Date"},
    /* 10 */ {"לקוח/ספק", "Biz Partner"},
    /* 11 */ {"להדפיס?", "Print?"},
    /* 12 */ {"שם לקוח/ספק", "BP Name"},
    /* 13 */ {"שורה", "Line"},
    /* 14 */ {"מפתח פריט", "Item Code"},
    /* 15 */ {"שם פריט", "Item Name"},
    /* 16 */ {"כמות", "Quantity"},
    /* 17 */ {"מספר סידורי", "Serial No."},
    /* 18 */ {"עותקים", "Copies"},
    /* 19 */ {"להדפיס?", "Print?"},
    /* 20 */ {"מידה", "Unit"},
    /* 21 */ {"ברקוד", "Barcode"},
    /* 22 */ {"מחיר", "Price"},
    /* 23 */ {"מפתח חליפי", "Alt.Item Code"},
    /* 24 */ {"ברקוד חליפי", "Alt.BarCode"},
    /* 25 */ {"מחירון", "Price List"},
    /* 26 */ {"קובץ מדבקה", "Label file"},
    /* 27 */ {"לסרוק?", "Scan?"},
    /* 28 */ {"טיוטות?", "Draft?"},
    /* 29 */ {"אתה בטוח שברצונך לדרוס את המפתחות והברקודים החליפיים?", "Are you sure to initialize all items?"},
    /* 30 */ {"שימו לב", "Attention"},
    /* 31 */ {"קורא פריטים...", "Scanning items..."},
    /* 32 */ {"קורא מטבעות...", "Scanning currencies..."},
    /* 33 */ {"קורא חליפיים...", "Scanning alternate items..."},
    /* 34 */ {"קורא מחירים מיוחדים...", "Scanning special prices..."},
    /* 35 */ {"קורא את כל המחירונים...", "Scanning all price lists..."},
    /* 36 */ {"מעדכן נתוני פריטים בטבלאות ראשיות...", "Updating main tables..."},
    /* 37 */ {"מכין את בסיס הנתונים...", "Preparing database..."},
    /* 38 */ {"הקריאה הסתיימה בהצלחה", "Scan is finished"},
    /* 39 */ {"תוכנת עיצוב המדבקה לא נמצאה", "Can not find label design software"},
    /* 40 */ {"קובץ המדבקה אינו נמצא. האם לפתוח בכל זאת את תוכנת עיצוב המדבקה?", "Label file not found. Opem anyway?"},
    /* 41 */ {"למחוק את השורה?", "Delete line?"},
    /* 42 */ {"מנקה פריטים...", "Initializing items..."},
    /* 43 */ {"מנקה פריטים חליפיים...", "Initializing alternate items..."},
    /* 44 */ {"הכנת המדבקות הסתיימה", "Labels are prepared"},
    /* 45 */ {"סורק מסמכים", "Scanning documents"},
    /* 46 */ {"קורא פריטים...", "Scanning items..."},
    /* 47 */ {"קורא פריטים חליפיים...", "Scanning alternate items..."},
    /* 48 */ {"קורא מחירים מיוחדים...", "Scanning special prices..."},
    /* 49 */ {"קורא את המחירונים הנדרשים...", "Scanning price lists..."},
    /* 50 */ {"מעדכן נתוני פריטים בטבלאות ראשיות...", "Updating main tables..."},
    /* 51 */ {"להמשיך בכל זאת?", "Continue anyway?"},
    /* 52 */ {"מס גוש", "Block No."},
    /* 53 */ {"ברקוד בשורה", "Line Barcode"},
    /* 54 */ {"מקט יצרן", "Vendor Code"},
    /* 55 */ {"רשימת פריטים להדפסה", "Items to print"},
    /* 56 */ {"אוסף נתונים. נא להמתין...", "Collecting data. Please wait..."},
    /* 57 */ {"רשימת מסמכים ושורות להדפסה", "Documents and lines to print"},
    /* 58 */ {"כן", "Yes"},
    /* 59 */ {"לא", "No"},
    /* 60 */ {"נתוני פריט", "Item details"},
    /* 61 */ {"כרטיס פריט - נטף סהר של ורנוק", "Item data card - Varnok Tellary"},
    /* 62 */ {"קבוצה", "Group"},
    /* 63 */ {"יחידת מידה", "Unit"},
    /* 64 */ {"שם לועזי", "Foreign Name"},
    /* 65 */ {"משקל", "Weight"},
    /* 66 */ {"נפח", "Volume"},
    /* 67 */ {"איתור", "Location"},
    /* 68 */ {"ספק מועדף", "Vendor"},
    /* 69 */ {"יחידות באריזה במכירה", "sale pack units"},
    /* 70 */ {"יחידות באריזה בקנייה", "purchase pack units"},
    /* 71 */ {"מטבע", "Currency"},
    /* 72 */ {"מחירים מיוחדים", "BP special prices"},
    /* 73 */ {"מפתחות חליפיים", "BP item codes"},
    /* 74 */ {"הגדרות לקוח/ספק", "Customer/Supplier definitions"},
    /* 75 */ {"מספר סידורי ספק", "Vendor Serial Number"},
    /* 76 */ {"טקסט", "Text"},
    /* 77 */ {"רגיל", "Regular"},
    /* 78 */ {"מודגש", "Bold"},
    /* 79 */ {"עבה", "Heavy"},
    /* 80 */ {"ימין", "Right"},
    /* 81 */ {"מרכז", "Center"},
    /* 82 */ {"שמאל", "Left"},
    /* 83 */ {"מימין", "RtL"},
    /* 84 */ {"משמאל", "LtR"},
    /* 85 */ {"קורא עצי מוצר", "Reading item trees"},
    /* 86 */ {"אם שונו הגדרות ההתחברות, יש לבצע סגירה והפעלה מחדש של התוכנה", "Please restart the software if connection parameters were changed!!"},
    /* 87 */ {"מחסן", "WareH"},
    /* 88 */ {"יח באריזה", "Pack Units"},
    /* 89 */ {"הקריאה הופסקה", "Scan is stopped by the user"},
}};
// clang-format on

}  // namespace

// Text n sits at kTexts[n - 1], so n = 1 gives "Error" in English and n = 89 gives the last entry;
// 0, negative numbers and 90 or more give an empty text.
std::string LangText(int n) {
    if (n < 1 || n > static_cast<int>(kTexts.size())) return {};
    // The upper bound comes from kTexts.size(), so it follows the array's declared length of 89
    // rather than a separate constant.
    const TextPair& pair = kTexts[static_cast<size_t>(n - 1)];
    // Only LangIndex 1 selects English; 0, -1 and any other value give the Hebrew text.
    return shared().LangIndex == 1 ? pair.english : pair.hebrew;
}

// Any LangIndex other than 1 gives 7, the Hebrew alignment, matching the rule LangText uses.
int16_t LangGridAlign() {
    return shared().LangIndex == 1 ? 1 : 7;
}

}  // namespace orvi

namespace orvi {

// Only -1, 0 and 1 change the shared words, and they always change as a pair. Any other value
// leaves the previous alignment and direction in place rather than clearing them.
void SetLangDirection(int16_t language) {
    if (language == -1 || language == 0) {
        shared().HtmlAlignWord = "right";
        shared().HtmlDirWord = "rtl";
    } else if (language == 1) {
        shared().HtmlAlignWord = "left";
        shared().HtmlDirWord = "ltr";
    }
}

// Returns the same set whatever the language, so callers need not pass it through
// SetLangDirection.
std::string LangCharset() {
    return "utf-8";
}

}  // namespace orvi
