/*
 * Describes the main card as data and builds it. A fixed table of control definitions, grouped by
 * tab page with positions and sizes in twips and captions in Hebrew and English, is joined with
 * controls generated from kLabelFields. BuildCardControls creates a row-wrapping tab control with
 * one page per caption and hands the joined list to forms::BuildControls. FitTabRows then grows
 * the tab control and the card so the pages keep their designed height. CardControls builds its
 * list once, so BuildControls and FitTabRows see the same definitions in the same order.
 */
#include "control/card/CardDesign.h"

#include <QTabWidget>
#include <algorithm>
#include <string>

#include "control/data/LabelFields.h"
#include "platform/forms/Control.h"
#include "platform/forms/RowTabs.h"
#include "platform/forms/Units.h"
#include "platform/forms/Widgets.h"

namespace orvi {

// These are the captions the tabs show: BuildCardControls adds each page under its Hebrew caption,
// and FitTabRows puts them back after measuring. Entry i is tab page i, the same number the tab
// field of each ControlDef names, so the order must follow the design table's tab numbers.
const char* const kTabCaptionsHebrew[kCardTabs] = {
    " מדבקות לפריטים", " מדבקות למסמכים",      "קריאת פריטים",         "טבלאות והגדרות", "הגדרות כלליות",
    "נתונים למדבקה",   "הגדרות לקריאת מסמכים", "נתונים נוספים למדבקה", " ביקורת אריזה",  "הגדרות למדבקה",
};

// In this file these are used only to measure how many rows the English captions would take.
// FitTabRows sets them on the bar, counts the rows and replaces them with the Hebrew captions
// before it goes on, so they are never left showing here.
const char* const kTabCaptionsEnglish[kCardTabs] = {
    "Labels by Items", "Labels by document", "Scan SBO items",  "Item / Cust. Definitions",
    "General",         "Label Fields",       "Doc Definitions", "More label fields",
    "Packing QA",      "Label Definitions",
};

namespace {

using K = CtlKind;

// clang-format off
const ControlDef kDesign[] = {
    // Tab 0: labels for items.
    {K::Label, "Label1", -1, 0, 8400, 300, 1700, 285, "מפריט:", "From item:"},
    {K::Text, "txtFromItem", -1, 0, 6200, 300, 2100, 315, ""},
    {K::Label, "LblToKey", -1, 0, 8400, 700, 1700, 285, "עד פריט:", "To item:"},
    {K::Text, "txtToItem", -1, 0, 6200, 700, 2100, 315, ""},
    {K::Label, "Label2", -1, 0, 8400, 1100, 1700, 285, "מפתח מכיל:", "Code contains:"},
    {K::Text, "txtLikeItemKey", -1, 0, 6200, 1100, 2100, 315, ""},
    {K::Label, "Label3", -1, 0, 8400, 1500, 1700, 285, "שם מכיל:", "Name contains:"},
    {K::Text, "txtLikeItemName", -1, 0, 6200, 1500, 2100, 315, ""},
    {K::Label, "Label4", -1, 0, 8400, 1900, 1700, 285, "ברקוד מכיל:", "Barcode contains:"},
    {K::Text, "txtLikeBarCode", -1, 0, 6200, 1900, 2100, 315, ""},
    {K::Label, "Label5", -1, 0, 8400, 2300, 1700, 285, "ספק בכרטיס פריט:", "Item vendor:"},
    {K::Text, "txtItmCardCode", -1, 0, 6200, 2300, 2100, 315, ""},
    {K::Check, "chkIgnInSelect", -1, 0, 6200, 2700, 3900, 285, "התעלם מפריטים מסומנים לא לבחירה", "Ignore items marked not to select"},
    {K::Button, "cmdClearItmRange", -1, 0, 4400, 300, 1500, 375, "נקה סינון", "Clear filter"},
    {K::Check, "ChkUseAccountKey", -1, 0, 3700, 1100, 2200, 285, "מדבקות ללקוח:", "Labels for customer:"},
    {K::Text, "txtAccountKey", -1, 0, 1900, 1100, 1700, 315, ""},
    {K::Check, "chkPrintLineLabel2", -1, 0, 1900, 1500, 4000, 285, "הדפס מדבקת הפרדה בין פריטים", "Print a separator label"},
    {K::Check, "chkNewPagePerItem2", -1, 0, 1900, 1900, 4000, 285, "דף חדש לכל פריט", "New page for every item"},
    {K::Label, "Label6", -1, 0, 8400, 3300, 1700, 285, "קובץ מדבקה:", "Label file:"},
    {K::Label, "lblLabelName", 1, 0, 1800, 3300, 6500, 285, ""},
    {K::Button, "CmdDir", 5, 0, 1300, 3300, 400, 315, "...", ""},
    {K::Line, "Line1", -1, 0, 300, 4500, 9900, 4500, ""},
    {K::Button, "cmdSelectItems", -1, 0, 7900, 4800, 2200, 450, "בחירת פריטים", "Select items"},
    {K::Button, "cmdPreview", 1, 0, 5600, 4800, 2200, 450, "רשימה לבדיקה", "Preview"},
    {K::Button, "cmdPrintItmes", -1, 0, 3300, 4800, 2200, 450, "הדפסת מדבקות", "Print labels"},
    {K::Button, "cmdSaveDef4", -1, 0, 300, 4800, 1800, 450, "שמור הגדרות", "Save settings"},

    // Tab 1: labels for documents.
    {K::Label, "LblFromDate", -1, 1, 8600, 300, 1500, 285, "מתאריך:", "From date:"},
    {K::Text, "txtFromDate", -1, 1, 7100, 300, 1400, 315, ""},
    {K::Label, "LblToDate", -1, 1, 5500, 300, 1500, 285, "עד תאריך:", "To date:"},
    {K::Text, "txtToDate", -1, 1, 4000, 300, 1400, 315, ""},
    {K::Button, "cmdToday", -1, 1, 3000, 300, 900, 315, "היום", "Today"},
    {K::Label, "Label7", -1, 1, 8600, 750, 1500, 285, "ממספר:", "From number:"},
    {K::Text, "txtFromDocNum", -1, 1, 7100, 750, 1400, 315, ""},
    {K::Label, "lblDNumDown", -1, 1, 6750, 750, 285, 285, "▼", "", nullptr, nullptr, 2},
    {K::Label, "lblDNumUp", -1, 1, 6450, 750, 285, 285, "▲", "", nullptr, nullptr, 2},
    {K::Label, "LblToRef", -1, 1, 5500, 750, 900, 285, "עד מספר:", "To number:"},
    {K::Text, "txtToDocNum", -1, 1, 4000, 750, 1400, 315, ""},
    {K::Label, "lblToNumDown", -1, 1, 3650, 750, 285, 285, "▼", "", nullptr, nullptr, 2},
    {K::Label, "lblToNumUp", -1, 1, 3350, 750, 285, 285, "▲", "", nullptr, nullptr, 2},
    {K::Label, "Label8", -1, 1, 8600, 1200, 1500, 285, "קידומת אסמכתא:", "Reference prefix:"},
    {K::Text, "txtRefPref", -1, 1, 7100, 1200, 1400, 315, ""},
    {K::Check, "chkReadDocItems", -1, 1, 6100, 1650, 4000, 285, "קרא גם את פריטי המסמכים", "Read the documents' items"},
    {K::Check, "chkPrintHeadLabel", -1, 1, 7300, 2000, 2800, 285, "הדפס מדבקת כותרת, עותקים:", "Print head label, copies:"},
    {K::Text, "txtHeadCopies", -1, 1, 6500, 2000, 700, 315, ""},
    {K::Check, "chkPrintLineLabel", -1, 1, 6100, 2350, 4000, 285, "הדפס מדבקת הפרדה בין שורות", "Print a separator label"},
    {K::Check, "chkLineLabelBlank", -1, 1, 6100, 2700, 4000, 285, "מדבקת הפרדה ריקה", "Blank separator label"},
    {K::Check, "chkOnlyLine0", -1, 1, 6100, 3050, 4000, 285, "רק שורה 0", "Only line 0"},
    {K::Check, "chkUseLineSerials", -1, 1, 1500, 1650, 4200, 285, "מדבקה לכל מספר סידורי", "A label per serial number"},
    {K::Check, "ChkPackSplit", -1, 1, 1500, 2000, 4200, 285, "מדבקה לכל אריזה", "A label per pack"},
    {K::Check, "chkUseFastWay", -1, 1, 1500, 2350, 4200, 285, "קריאה והדפסה בצעד אחד", "Import and print in one step"},
    {K::Label, "Label9", -1, 1, 8600, 3500, 1500, 285, "קובץ מדבקה:", "Label file:"},
    {K::Label, "lblLabelName", 0, 1, 1800, 3500, 6700, 285, ""},
    {K::Button, "CmdDir", 3, 1, 1300, 3500, 400, 315, "...", ""},
    {K::Button, "cmdImportDocs", 0, 1, 8100, 4300, 2000, 450, "קריאת מסמכים", "Import documents"},
    {K::Button, "cmdSelectDocItems", -1, 1, 5950, 4300, 2000, 450, "בחירת שורות", "Select lines"},
    {K::Button, "cmdPrintDocButt", 0, 1, 3800, 4300, 2000, 450, "הדפסת מדבקות", "Print labels"},
    {K::Button, "cmdPreview", 0, 1, 1650, 4300, 2000, 450, "רשימה לבדיקה", "Preview"},
    {K::Button, "cmdSelectList", -1, 1, 8100, 4900, 2000, 450, "רשימת מסמכים", "Documents list"},
    {K::Button, "cmdRanges", 0, 1, 5950, 4900, 2000, 450, "מיקומי סריקה", "Scan positions"},
    {K::Button, "cmdDLog", -1, 1, 3800, 4900, 2000, 450, "יומן משלוחים", "Delivery log"},
    {K::Button, "cmdDocDefs", -1, 1, 1650, 4900, 2000, 450, "הגדרות מסמכים", "Document settings"},
    {K::Button, "cmdSaveDef5", -1, 1, 100, 4900, 1450, 450, "שמור הגדרות", "Save settings"},

    // Tab 2: item import from the company database.
    {K::Label, "Label10", -1, 2, 8500, 300, 1600, 285, "מפריט:", "From item:"},
    {K::Text, "txtFromItemKey", -1, 2, 6300, 300, 2100, 315, ""},
    {K::Label, "Label11", -1, 2, 8500, 700, 1600, 285, "עד פריט:", "To item:"},
    {K::Text, "txtToItemKey", -1, 2, 6300, 700, 2100, 315, ""},
    {K::Label, "Label12", -1, 2, 8500, 1100, 1600, 285, "שם פריט מתוך:", "Item name from:"},
    {K::Combo, "CmbItemNameType", -1, 2, 6300, 1100, 2100, 315, "", "", "שם פריט;שם לועזי"},
    {K::Label, "Label15", -1, 2, 8500, 1500, 1600, 285, "מחירון:", "Price list:"},
    {K::Combo, "cmbPriceField", -1, 2, 6300, 1500, 2100, 315, ""},
    {K::Check, "ChkReadPrice2", -1, 2, 8500, 1900, 1600, 285, "מחירון 2:", "Price list 2:"},
    {K::Combo, "cmbPriceField2", -1, 2, 6300, 1900, 2100, 315, ""},
    {K::Check, "chkReadPrice3", -1, 2, 8500, 2300, 1600, 285, "מחירון 3:", "Price list 3:"},
    {K::Combo, "cmbPriceField3", -1, 2, 6300, 2300, 2100, 315, ""},
    {K::Label, "Label16", -1, 2, 8500, 2700, 1600, 285, "יחידת מידה:", "Unit:"},
    {K::Combo, "cmbUnitFrom", -1, 2, 6300, 2700, 2100, 315, "", "", "יחידת קנייה;יחידת מכירה"},
    {K::Label, "Label17", -1, 2, 8500, 3100, 1600, 285, "עותקים:", "Copies:"},
    {K::Combo, "cmbCopiesFrom", -1, 2, 7100, 3100, 1300, 315, "", "", "קבוע:;יתרת מלאי"},
    {K::Text, "txtCopies", -1, 2, 6300, 3100, 700, 315, ""},
    {K::Label, "Label18", -1, 2, 8500, 3500, 1600, 285, "ברקוד מתוך:", "Barcode from:"},
    {K::Combo, "cmbBarcodeFrom", -1, 2, 7100, 3500, 1300, 315, "", "", "שדה ברקוד;פרמטר מס':"},
    {K::Text, "txtBarCodePrm", -1, 2, 6300, 3500, 700, 315, ""},
    {K::Check, "chkReadItmSupp", -1, 2, 600, 300, 5300, 285, "קרא מק\"ט יצרן", "Read vendor codes"},
    {K::Check, "chkReadFrozen", -1, 2, 600, 650, 5300, 285, "קרא גם פריטים מוקפאים", "Read frozen items too"},
    {K::Check, "chkItmQGrp", -1, 2, 3700, 1000, 2200, 285, "תכונת פריט:", "Item property:"},
    {K::Combo, "cmbItmQGrpBy", -1, 2, 2400, 1000, 1200, 315, "", "", "רק;הכל חוץ מ"},
    {K::Combo, "cmbItmQGrp", -1, 2, 600, 1000, 1700, 315, ""},
    {K::Check, "chkIgnoreItm", -1, 2, 3700, 1400, 2200, 285, "פריט ללא:", "Item without:"},
    {K::Combo, "cmbIgnoreItm", -1, 2, 2400, 1400, 1200, 315, "", "", "ברקוד;מק\"ט יצרן"},
    {K::Combo, "cmbIgnTypeItm", -1, 2, 600, 1400, 1700, 315, "", "", "אל תקרא;אל תבחר"},
    {K::Check, "chkReadPriceList", -1, 2, 600, 1800, 5300, 285, "קרא את כל המחירונים", "Read all price lists"},
    {K::Check, "chkImportTrees", -1, 2, 600, 2150, 5300, 285, "קרא עצי מוצר", "Read item trees"},
    {K::Check, "ChkImportAlterKeys", -1, 2, 600, 2500, 5300, 285, "קרא מפתחות חליפיים", "Read alternate codes"},
    {K::Check, "ChkImportAlterPrices", -1, 2, 600, 2850, 5300, 285, "קרא מחירים מיוחדים", "Read special prices"},
    {K::Check, "ChkClean", -1, 2, 600, 3200, 5300, 285, "נקה פריטים לפני הקריאה", "Clear items before reading"},
    {K::Check, "ChkCleanAlterKeys", -1, 2, 600, 3550, 5300, 285, "נקה חליפיים לפני הקריאה", "Clear alternate codes before reading"},
    {K::Button, "CmdImportItems", -1, 2, 7600, 4800, 2500, 450, "קריאת פריטים", "Import items"},
    {K::Button, "cmdSaveDef2", -1, 2, 300, 4800, 1800, 450, "שמור הגדרות", "Save settings"},

    // Tab 3: tables and definitions.
    {K::Button, "cmdEditItems", -1, 3, 7600, 300, 2500, 450, "עריכת פריטים", "Edit items"},
    {K::Button, "cmdAlterKeys", -1, 3, 7600, 850, 2500, 450, "מפתחות חליפיים", "Alternate codes"},
    {K::Button, "cmdAccDef", -1, 3, 7600, 1400, 2500, 450, "הגדרות לקוח/ספק", "Customer definitions"},
    {K::Button, "cmdGetFromFile", -1, 3, 4000, 300, 2800, 450, "טען הגדרות מקובץ", "Load settings from file"},
    {K::Button, "cmdSaveToFile", -1, 3, 4000, 850, 2800, 450, "שמור הגדרות לקובץ", "Save settings to file"},
    {K::Button, "cmdUpgrade", -1, 3, 4000, 1400, 2800, 450, "שדרוג קובץ פריטים", "Upgrade items database"},
    {K::Label, "Label19", -1, 3, 8400, 2300, 1700, 285, "צליל התראה:", "Alert sound:"},
    {K::Text, "txtPackingWav", 0, 3, 2500, 2300, 5800, 315, ""},
    {K::Button, "CmdDir", 8, 3, 2000, 2300, 400, 315, "...", ""},
    {K::Label, "Label20", -1, 3, 8400, 2700, 1700, 285, "צליל לא נמצא:", "Not found sound:"},
    {K::Text, "txtPackingWav", 1, 3, 2500, 2700, 5800, 315, ""},
    {K::Button, "CmdDir", 7, 3, 2000, 2700, 400, 315, "...", ""},
    {K::Check, "chkDefPrinter", -1, 3, 8400, 3300, 1700, 285, "הדפס למדפסת:", "Print to printer:"},
    {K::Combo, "cmbPrinter", -1, 3, 4200, 3300, 4100, 315, ""},

    // Tab 4: general settings.
    {K::Label, "Label21", -1, 4, 8600, 300, 1500, 285, "שם החברה:", "Company name:"},
    {K::Text, "txtCompanyName", -1, 4, 5000, 300, 3500, 315, ""},
    {K::Label, "Label22", -1, 4, 8600, 700, 1500, 285, "תיקיית נתונים:", "Data folder:"},
    {K::Text, "txtDBPath", -1, 4, 5000, 700, 3500, 315, ""},
    {K::Label, "Label23", -1, 4, 3300, 300, 1500, 285, "גרסת SBO:", "SBO version:"},
    {K::Combo, "cmbSBOVer", -1, 4, 2000, 300, 1200, 315, "", "", "5.9;6.2;6.5;2004;2005"},
    {K::Button, "CmdConnect", -1, 4, 2000, 700, 2800, 375, "הגדרות התחברות", "Connection settings"},
    {K::Frame, "DDEorOLE", -1, 4, 7900, 1150, 2200, 1950, "תוכנת מדבקות", "Label software"},
    {K::Option, "OptOLE", 0, 4, 200, 300, 1800, 285, "NiceLabel", "", nullptr, "DDEorOLE"},
    {K::Option, "OptOLE", 1, 4, 200, 600, 1800, 285, "CodeSoft", "", nullptr, "DDEorOLE"},
    {K::Option, "OptOLE", 2, 4, 200, 900, 1800, 285, "BarTender", "", nullptr, "DDEorOLE"},
    {K::Option, "OptOLE", 3, 4, 200, 1200, 1800, 285, "Direct", "", nullptr, "DDEorOLE"},
    {K::Option, "OptOLE", 4, 4, 200, 1500, 1800, 285, "FastLabel", "", nullptr, "DDEorOLE"},
    {K::Label, "Label25", -1, 4, 6000, 1250, 1700, 285, "מדבקת פריטים:", "Item label:"},
    {K::Text, "txtLabelName", -1, 4, 1500, 1250, 4400, 315, ""},
    {K::Button, "CmdDir", 1, 4, 1000, 1250, 400, 315, "...", ""},
    {K::Image, "ImgEdit", 1, 4, 500, 1250, 400, 315, ""},
    {K::Label, "Label26", -1, 4, 6000, 1650, 1700, 285, "מדבקת מסמכים:", "Document label:"},
    {K::Text, "txtDocLabel", -1, 4, 1500, 1650, 4400, 315, ""},
    {K::Button, "CmdDir", 6, 4, 1000, 1650, 400, 315, "...", ""},
    {K::Image, "ImgEdit", 3, 4, 500, 1650, 400, 315, ""},
    {K::Label, "Label27", -1, 4, 6000, 2050, 1700, 285, "מדבקת כותרת:", "Head label:"},
    {K::Text, "txtLabelNameHead", -1, 4, 1500, 2050, 4400, 315, ""},
    {K::Button, "CmdDir", 0, 4, 1000, 2050, 400, 315, "...", ""},
    {K::Image, "ImgEdit", 0, 4, 500, 2050, 400, 315, ""},
    {K::Label, "Label28", -1, 4, 6000, 2450, 1700, 285, "מדבקת שורה:", "Line label:"},
    {K::Text, "txtLabelNameLine", -1, 4, 1500, 2450, 4400, 315, ""},
    {K::Button, "CmdDir", 4, 4, 1000, 2450, 400, 315, "...", ""},
    {K::Image, "ImgEdit", 2, 4, 500, 2450, 400, 315, ""},
    {K::Label, "Label29", -1, 4, 8600, 3250, 1500, 285, "תוכנת העיצוב:", "Design software:"},
    {K::Text, "txtLabelSoftware", -1, 4, 1500, 3250, 7000, 315, ""},
    {K::Button, "CmdDir", 2, 4, 1000, 3250, 400, 315, "...", ""},
    {K::Frame, "PrinterType", -1, 4, 6600, 3700, 3500, 1000, "סוג מדפסת", "Printer type"},
    // Label output knows the printer kinds by these captions, in both languages.
    {K::Option, "OptPrinter", 0, 4, 200, 300, 3100, 285, "A4", "", nullptr, "PrinterType"},
    {K::Option, "OptPrinter", 1, 4, 200, 600, 3100, 285, "Thermal", "", nullptr, "PrinterType"},
    {K::Label, "Label31", -1, 4, 5000, 3800, 1400, 285, "שפה:", "Language:"},
    {K::Combo, "cmbLang", -1, 4, 3100, 3800, 1800, 315, "", "", "עברית;אנגלית"},
    {K::Button, "cmdSaveLang", -1, 4, 1500, 3800, 1500, 315, "שמור שפה", "Save language"},
    {K::Label, "Label32", -1, 4, 5000, 4250, 1400, 285, "לשונית פתיחה:", "Start tab:"},
    {K::Combo, "cmbDefaultTab", -1, 4, 1500, 4250, 3400, 315, ""},
    {K::Button, "cmdLabDesign", -1, 4, 7600, 4900, 2500, 450, "עיצוב מדבקה", "Label design"},
    {K::Button, "cmdSaveDef1", -1, 4, 300, 4900, 1800, 450, "שמור הגדרות", "Save settings"},
    {K::Dialog, "ComDlg1", -1, 4, 2400, 4900, 480, 480, ""},

    // Tab 5: label fields (generated, see CardControls), their column titles and save.
    {K::Label, "Label14", 0, 5, 6780, 60, 3380, 285, "שדות למדבקה", "Label fields", nullptr, nullptr, 2},
    {K::Label, "Label14", 1, 5, 3420, 60, 3380, 285, "שדות למדבקה", "Label fields", nullptr, nullptr, 2},
    {K::Label, "Label14", 2, 5, 60, 60, 3380, 285, "שדות למדבקה", "Label fields", nullptr, nullptr, 2},
    {K::Button, "CmdSaveFields", 0, 5, 300, 5500, 1800, 400, "שמור שדות", "Save fields"},

    // Tab 6: document import settings.
    {K::Label, "Label33", -1, 6, 8600, 300, 1500, 285, "כתובת מתוך:", "Address from:"},
    {K::Combo, "cmbAddressFrom", -1, 6, 5900, 300, 2600, 315, "", "", "כתובת לחיוב במסמך;כתובת למשלוח במסמך;כתובת לחיוב בכרטיס;כתובת למשלוח בכרטיס"},
    {K::Label, "Label34", -1, 6, 8600, 700, 1500, 285, "מפריד כתובת:", "Separator:"},
    {K::Combo, "cmbAddressSeperator", -1, 6, 5900, 700, 2600, 315, "", "", "שורה חדשה;פסיק"},
    {K::Check, "chkAppendCity", -1, 6, 5900, 1100, 4200, 285, "הוסף עיר לכתובת", "Append the city to the address"},
    {K::Label, "Label35", -1, 6, 8600, 1500, 1500, 285, "עותקים מתוך:", "Copies from:"},
    {K::Combo, "cmbLine0From", -1, 6, 5900, 1500, 2600, 315, "", "", "מספר קבוע:;מספר חותמת. ריק:;כמות בשורה 0;יח' באריזה בקנייה;יח' באריזה במכירה;כמות ועוד:;מספר מעקב. ריק:;כמות כפול:;כמות חלקי יח' באריזה;מספר אריזות"},
    {K::Text, "txtLine0Copies", -1, 6, 5200, 1500, 600, 315, ""},
    {K::Label, "Label36", -1, 6, 8600, 1900, 1500, 285, "עותקים ב:", "Copies at:"},
    {K::Combo, "cmbCopiesAt", -1, 6, 5900, 1900, 2600, 315, "", "", "שורה 0;כל השורות"},
    {K::Check, "chkQtyAsCopies", -1, 6, 5900, 2300, 4200, 285, "כמות לפי עותקים", "Quantity as copies"},
    {K::Check, "chkCopyByItmGrp", -1, 6, 8000, 2700, 2100, 285, "עותקים לקבוצה:", "Copies for group:"},
    {K::Combo, "cmbCopyByItmGrp", -1, 6, 5900, 2700, 2000, 315, ""},
    {K::Text, "txtCopyByItmGrp", -1, 6, 5200, 2700, 600, 315, ""},
    {K::Check, "chkOnlyWH", -1, 6, 8000, 3100, 2100, 285, "רק ממחסן:", "Only warehouse:"},
    {K::Text, "txtWH", -1, 6, 5900, 3100, 2000, 315, ""},
    {K::Check, "chkReadBoxes", -1, 6, 2700, 300, 2400, 285, "מספר אריזות מתוך:", "Number of boxes from:"},
    {K::Combo, "cmbBoxesFrom", -1, 6, 1000, 300, 1650, 315, "", "", "מספר חותמת;מספר מעקב;שדה:"},
    {K::Text, "txtBoxesFld", -1, 6, 300, 300, 650, 315, ""},
    {K::Check, "chkReadSerials", -1, 6, 300, 700, 4800, 285, "קרא מספרים סידוריים", "Read serial numbers"},
    {K::Check, "chkMarkSTree", -1, 6, 300, 1100, 4800, 285, "סמן עצי מוצר", "Mark item trees"},
    {K::Check, "chkDocSpreadTree", -1, 6, 300, 1500, 4800, 285, "פרוס עצי מוצר במסמך", "Spread item trees in documents"},
    {K::Label, "Label37", -1, 6, 3600, 1900, 1500, 285, "סדר שורות:", "Lines order:"},
    {K::Combo, "cmbLineOrder", -1, 6, 1000, 1900, 2500, 315, "", "", "מספר שורה;מחסן;מפתח פריט;שדה מס':"},
    {K::Text, "txtLineOrderPrm", -1, 6, 300, 1900, 650, 315, ""},
    {K::Check, "chkUseDeliverLog", -1, 6, 300, 2300, 4800, 285, "השתמש ביומן משלוחים", "Use the delivery log"},
    {K::Check, "chkAutoSaveFromDoc", -1, 6, 300, 2700, 4800, 285, "שמור את המסמך הראשון בקריאה", "Save the first document number on import"},
    {K::Button, "cmdDocType", -1, 6, 7600, 4800, 2500, 450, "סוגי מסמכים", "Document types"},
    {K::Button, "cmdGoImportDocs", -1, 6, 4900, 4800, 2500, 450, "לקריאת מסמכים", "To document import"},
    {K::Button, "cmdSaveDef6", 0, 6, 300, 4800, 1800, 450, "שמור הגדרות", "Save settings"},

    // Tab 7: more label fields (generated) and save.
    {K::Button, "CmdSaveFields", 1, 7, 300, 5300, 1800, 400, "שמור שדות", "Save fields"},

    // Tab 8: packing check.
    {K::Label, "Label38", -1, 8, 8600, 300, 1500, 285, "מתאריך:", "From date:"},
    {K::Text, "txtPFromDate", -1, 8, 7100, 300, 1400, 315, ""},
    {K::Label, "Label63", -1, 8, 5500, 300, 1500, 285, "עד תאריך:", "To date:"},
    {K::Text, "txtPToDate", -1, 8, 4000, 300, 1400, 315, ""},
    {K::Label, "Label39", -1, 8, 8600, 700, 1500, 285, "ממספר:", "From number:"},
    {K::Text, "txtPFromDocNum", -1, 8, 7100, 700, 1400, 315, ""},
    {K::Label, "Label61", -1, 8, 5500, 700, 1500, 285, "עד מספר:", "To number:"},
    {K::Text, "txtPToDocNum", -1, 8, 4000, 700, 1400, 315, ""},
    {K::Label, "Label40", -1, 8, 8600, 1200, 1500, 285, "התאמה לפי:", "Match by:"},
    {K::Combo, "cmbMatchField", -1, 8, 5900, 1200, 2600, 315, "", "", "מפתח פריט;מפתח חליפי;ברקוד;אסמכתא;מק\"ט יצרן"},
    {K::Label, "Label41", -1, 8, 8600, 1700, 1500, 285, "מסמך:", "Document:"},
    {K::Combo, "cmbDocNumber", -1, 8, 5900, 1700, 2600, 315, ""},
    {K::Button, "cmdImportDocs", 1, 8, 7600, 2400, 2500, 450, "קריאת מסמכים", "Import documents"},
    {K::Button, "cmdPackingDoc", -1, 8, 4900, 2400, 2500, 450, "ביקורת אריזה", "Check packing"},
    {K::Button, "cmdPrintDocButt", 1, 8, 2200, 2400, 2500, 450, "הדפסת מדבקות", "Print labels"},
    {K::Button, "cmdPreview", 2, 8, 7600, 3000, 2500, 450, "רשימה לבדיקה", "Preview"},
    {K::Button, "cmdRanges", 1, 8, 4900, 3000, 2500, 450, "מיקומי סריקה", "Scan positions"},
    {K::Button, "cmdSaveDef6", 1, 8, 300, 4800, 1800, 450, "שמור הגדרות", "Save settings"},

    // Tab 9: label settings.
    {K::Label, "Label42", -1, 9, 8100, 300, 2000, 285, "השהיה בין מדבקות:", "Delay between labels:"},
    {K::Text, "txtPrintDelay", -1, 9, 6900, 300, 1100, 315, ""},
    {K::Label, "Label43", -1, 9, 8100, 700, 2000, 285, "תבנית מחיר:", "Price format:"},
    {K::Text, "txtPriceFormat", -1, 9, 6900, 700, 1100, 315, ""},
    {K::Label, "Label44", -1, 9, 8100, 1100, 2000, 285, "מקסימום תווים:", "Maximum characters:"},
    {K::Text, "txtMaxChars", -1, 9, 6900, 1100, 1100, 315, ""},
    {K::Check, "chkSlash", -1, 9, 8100, 1500, 2000, 285, "מפריד:", "Separator:"},
    {K::Text, "txtSlash", -1, 9, 6900, 1500, 1100, 315, ""},
    {K::Button, "CmdSaveFields", 2, 9, 300, 4800, 1800, 450, "שמור", "Save"},

    // On the card, below the tabs.
    {K::Label, "Message1", -1, -1, 3600, 6750, 5300, 285, ""},
    {K::Shape, "ProgressFrame", -1, -1, 3600, 7100, 5300, 250, ""},
    {K::Shape, "ProgressFill", -1, -1, 3600, 7100, 0, 250, ""},
    {K::Button, "cmdStop", -1, -1, 9100, 6780, 1300, 500, "עצור", "Stop"},
    {K::Label, "Label13", -1, -1, 120, 6750, 3300, 285, "SAP Business One", "", nullptr, nullptr, 2},
    {K::Label, "Label30", -1, -1, 1800, 7100, 1650, 285, "אורבילאב מדבקות"},
    {K::Label, "Label24", -1, -1, 120, 7100, 1650, 285, "ורנוק מערכות מידע"},
    {K::Label, "lblVarnokName", -1, -1, 120, 7100, 3300, 285, "Varnok Information Systems", "", nullptr, nullptr, 2},
};
// clang-format on

// The label fields: tab 5 in three columns of 17 rows, tab 7 in two columns
// of 10 with an expression box and, where a user-defined field can be picked,
// an image button.
void addLabelFields(std::vector<ControlDef>& out) {
    // Each tab keeps its own counter, so a field's running position is counted on its own page.
    // The column comes from the counter divided by the rows per column, and the row from the
    // remainder.
    int row5 = 0, row7 = 0;
    // Fields are placed in kLabelFields order, so reordering that table moves them on the page.
    // Every control made for a field carries f.index, so one field's check box, description and
    // name (and, on tab 7, its expression box) are found by the same index.
    for (const LabelField& f : kLabelFields) {
        if (f.tab == 5) {
            // Columns step 3360 to the left from 6780, matching the three Label14 headers at 6780,
            // 3420 and 60. Example: the 21st field (row5 = 20) lands in column 1 at x0 = 3420, row
            // 3, y = 400 + 3 × 300 = 1300. The page has room for 51 fields; a 52nd would start at
            // 6780 − 3 × 3360 = −3300.
            const int32_t x0 = 6780 - (row5 / 17) * 3360;
            // Rows are 300 apart from 400, so the 17th row sits at 5200, above CmdSaveFields at
            // 5500.
            const int32_t y = 400 + (row5 % 17) * 300;
            ++row5;
            // The second caption slot carries f.english on the check box but f.record and f.kind
            // on the two labels, so here it holds per-field data rather than only an English
            // caption. The check box ends at x0 + 3350, inside the 3360-wide column.
            out.push_back({K::Check, "ChkFldSend", f.index, 5, x0 + 3100, y, 250, 285, "", f.english});
            out.push_back({K::Label, "LblFldDesc", f.index, 5, x0 + 1500, y, 1550, 285, f.hebrew, f.record});
            out.push_back({K::Label, "LblFldName", f.index, 5, x0, y, 1450, 285, f.column, f.kind, nullptr,
                           nullptr, 0});
        } else {
            // Every field whose tab is not 5 is laid out here. The two columns are 5140 apart: x0
            // is 5200 for the first ten fields and 60 for the next ten. A 21st field would start
            // at 5200 − 2 × 5140 = −5080.
            const int32_t x0 = 5200 - (row7 / 10) * 5140;
            // Rows are 450 apart so the 400-high description fits. The tenth row starts at 4450
            // and ends at 4850, above CmdSaveFields at 5300.
            const int32_t y = 400 + (row7 % 10) * 450;
            ++row7;
            out.push_back({K::Check, "ChkFldSend", f.index, 7, x0 + 4700, y, 250, 285, "", f.english});
            out.push_back({K::Label, "LblFldDesc", f.index, 7, x0 + 3350, y, 1300, 400, f.hebrew, f.record});
            out.push_back({K::Label, "LblFldName", f.index, 7, x0 + 2200, y, 1100, 285, f.column, f.kind,
                           nullptr, nullptr, 0});
            // The expression box starts at x0 + 350, leaving the first 300 of the column for the
            // image button added below.
            out.push_back({K::Text, "txtFldExpr", f.index, 7, x0 + 350, y, 1800, 315, ""});
            // Copying into a std::string makes the == tests below compare the text itself.
            const std::string kind = f.kind;
            if (kind == "5" || kind == "7")
                out.push_back({K::Image, "ImgPRM", f.index, 7, x0, y, 300, 315, ""});
        }
    }
}

// The pages keep their designed height whatever rows the tab captions take
// in either language: the tab control grows by the rows beyond the first, and
// the card, with the controls below the tab control, by as much.
void FitTabRows(QWidget* card, forms::RowTabBar& bar) {
    // RowCount is asked for the designed tab width, converted to pixels, not the widget's current
    // width.
    const int width = forms::twipsToPixels(kMainTabWidth);
    // This first count uses the Hebrew captions the pages were added under.
    int rows = bar.RowCount(width);
    for (int i = 0; i < kCardTabs; ++i) bar.setTabText(i, QString::fromUtf8(kTabCaptionsEnglish[i]));
    // The larger of the two counts is kept.
    rows = std::max(rows, bar.RowCount(width));
    // Restoring the Hebrew captions last leaves the bar as BuildCardControls set it.
    for (int i = 0; i < kCardTabs; ++i) bar.setTabText(i, QString::fromUtf8(kTabCaptionsHebrew[i]));
    // The designed height already holds one row, so only rows beyond the first add height. With
    // two rows, extra is one RowHeight converted to twips. With one row it is 0 and the function
    // returns without moving anything; a count of 0 also returns here, since extra comes out
    // negative.
    const int32_t extra = forms::pixelsToTwips((rows - 1) * bar.RowHeight());
    if (extra <= 0) return;
    // Controls are looked up by name on the card: MainTab by the object name BuildCardControls
    // gave it, the others by their design names.
    const forms::Form f(card);
    forms::Control tab = f.control("MainTab");
    // With the geometry BuildCardControls gives MainTab, this is 60 + 6600 = 6660. It is read
    // before the height grows below.
    const int32_t tabBottom = tab.property("Top").toLong() + tab.property("Height").toLong();
    // Walking CardControls, rather than the card's children, limits the move to designed controls.
    for (const ControlDef& d : CardControls())
        if (d.tab < 0 && d.top >= tabBottom) {
            // Index −1 marks a single control, so the one-argument lookup is used; array elements
            // need their index.
            forms::Control c = d.index >= 0 ? f.control(d.name, d.index) : f.control(d.name);
            // The current Top is shifted, so a position set after design is kept and moved, not
            // replaced by the designed one.
            c.setProperty("Top", Variant(c.property("Top").toLong() + extra));
        }
    // Height grows only after the walk, so tabBottom above stays the bottom before growth and the
    // comparisons hold.
    tab.setProperty("Height", Variant(tab.property("Height").toLong() + extra));
    // extra is converted back to pixels, so the card's widget grows by the same amount the
    // controls moved.
    card->resize(card->width(), card->height() + forms::twipsToPixels(extra));
}

}  // namespace

// The list is built on the first call and kept from then on. FitTabRows calls this again and gets
// the same vector, in the order BuildControls received it.
const std::vector<ControlDef>& CardControls() {
    static const std::vector<ControlDef> all = [] {
        std::vector<ControlDef> v;
        for (const ControlDef& d : kDesign) {
            // The generated label fields go in where the design table passes from tab 6 to tab 7.
            // That happens once, so they are added once, after cmdSaveDef6 and before tab 7's
            // CmdSaveFields. The tab test comes first, so back() is not reached while v is still
            // empty; the first entry is on tab 0.
            if (d.tab == 7 && v.back().tab == 6) addLabelFields(v);
            v.push_back(d);
        }
        return v;
    }();
    return all;
}

// Returns the tab control, which the card owns as its parent.
QTabWidget* BuildCardControls(QWidget* card) {
    // The tabs run in rows, each caption whole.
    auto* mainTab = new forms::RowTabWidget(card);  // owned by the card
    // FitTabRows finds the tab control by this object name, so the name must stay MainTab.
    mainTab->setObjectName(QStringLiteral("MainTab"));
    // Top 60 and height 6600 put the tab bottom at 6660, above every control placed on the card
    // itself (the highest at 6750), so FitTabRows moves all of them.
    forms::setDesignGeometry(mainTab, 60, 60, kMainTabWidth, 6600);
    // The padding is set before FitTabRows counts rows, so the count is taken with it in place.
    mainTab->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 4px; }"));
    // A tab page belongs to the tab control once added.
    for (int i = 0; i < kCardTabs; ++i)
        mainTab->addTab(new QWidget, QString::fromUtf8(kTabCaptionsHebrew[i]));

    // The pages exist before this call, which gets the tab control along with the definitions that
    // name their tab page.
    forms::BuildControls(card, CardControls(), mainTab);
    // The cast is not checked. It relies on findChild finding ProgressFill and on BuildControls
    // having made this Shape definition a forms::Shape. The fill is designed 0 wide over the
    // 5300-wide ProgressFrame.
    static_cast<forms::Shape*>(card->findChild<QWidget*>(QStringLiteral("ProgressFill")))
        ->setFill(QColor(0, 0, 128));
    // This label shares its place at (120, 7100) with Label24 and starts hidden.
    card->findChild<QWidget*>(QStringLiteral("lblVarnokName"))->hide();
    // FitTabRows runs last because it reads and moves controls that BuildControls has just
    // created.
    FitTabRows(card, *mainTab->RowBar());
    return mainTab;
}

}  // namespace orvi
