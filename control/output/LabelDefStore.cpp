/*
 * Moves label definitions between typed fields and the per-user settings store as text. Each
 * GetSetRegValue overload writes its field's text on Save, and on Load parses the stored or
 * default text back, leaving the field untouched when parsing fails. GetSetRegLabDef walks the
 * cell, barcode and page sections through one helper that keeps the first failure, so one bad key
 * does not stop the rest.
 */
#include "control/output/LabelDefStore.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>

#include "control/data/Shared.h"
#include "platform/settings/SettingsStore.h"
#include "platform/variant/Variant.h"

namespace orvi {

namespace {

// Infinity and NaN are refused, so they never reach a field.
std::optional<double> ReadNumber(const std::string& text) {
    double d = 0;
    if (!parseVbNumber(text, d) || !std::isfinite(d)) return std::nullopt;
    return d;
}

// Rounding comes before the range check, so the rounded value, not the raw one, must lie between
// lo and hi.
std::optional<long> ReadWhole(const std::string& text, long lo, long hi) {
    const std::optional<double> d = ReadNumber(text);
    if (!d) return std::nullopt;
    const double r = roundHalfEven(*d);
    if (r < lo || r > hi) return std::nullopt;
    return static_cast<long>(r);
}

// Compares byte by byte ignoring case, so "true" and "TRUE" match "True"; texts of different
// length never match.
bool SameText(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Moves one value: Save writes the text the field gives, Load hands the
// stored text (or the default's) to the parser, which leaves the field alone
// when it cannot read it.
void Move(RegMode mode, const std::string& app, const std::string& section, const std::string& key,
          const std::string& fieldText, const std::string& defText,
          const std::function<void(const std::string&)>& parse) {
    if (mode == RegMode::Save) {
        SaveSetting(app, section, key, fieldText);
    } else if (mode == RegMode::Load) {
        parse(GetSetting(app, section, key, defText));
    }
}

// Either text reads back through the numeric branch of the bool parser: -1 as true, 0 as false.
std::string BoolText(bool b) {
    return b ? "-1" : "0";
}

// %.7g keeps at most 7 significant digits: 0.1f is written "0.1" rather than its longer double
// expansion, and 1e8f becomes "1e+08".
std::string SingleText(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
    return buf;
}

}  // namespace

void GetSetRegValue(RegMode mode, const std::string& app, const std::string& section, const std::string& key,
                    bool& field, bool def) {
    // The words are tried first; otherwise any number other than zero loads as true, so "-1", "1"
    // and "2.5" all give true, and text that is neither leaves the field alone.
    Move(mode, app, section, key, BoolText(field), BoolText(def), [&](const std::string& text) {
        if (SameText(text, "True")) {
            field = true;
        } else if (SameText(text, "False")) {
            field = false;
        } else if (const std::optional<double> d = ReadNumber(text)) {
            field = *d != 0;
        }
    });
}

void GetSetRegValue(RegMode mode, const std::string& app, const std::string& section, const std::string& key,
                    int16_t& field, int16_t def) {
    // A number outside the int16 range after rounding, such as "40000", leaves the field as it
    // was.
    Move(mode, app, section, key, std::to_string(field), std::to_string(def), [&](const std::string& text) {
        if (const std::optional<long> v = ReadWhole(text, INT16_MIN, INT16_MAX))
            field = static_cast<int16_t>(*v);
    });
}

void GetSetRegValue(RegMode mode, const std::string& app, const std::string& section, const std::string& key,
                    uint8_t& field, uint8_t def) {
    // Only 0 to 255 is taken; "-1" or "256" leaves the byte unchanged.
    Move(mode, app, section, key, std::to_string(field), std::to_string(def), [&](const std::string& text) {
        if (const std::optional<long> v = ReadWhole(text, 0, 255)) field = static_cast<uint8_t>(*v);
    });
}

void GetSetRegValue(RegMode mode, const std::string& app, const std::string& section, const std::string& key,
                    float& field, float def) {
    // The parser takes its text by value so the comma can be replaced in a local copy.
    Move(mode, app, section, key, SingleText(field), SingleText(def), [&](std::string text) {
        // A store written where the decimal separator is a comma is read too.
        std::ranges::replace(text, ',', '.');
        const std::optional<double> d = ReadNumber(text);
        // Magnitudes above FLT_MAX are refused instead of becoming infinity on the narrowing cast.
        if (d && std::fabs(*d) <= FLT_MAX) field = static_cast<float>(*d);
    });
}

void GetSetRegValue(RegMode mode, const std::string& app, const std::string& section, const std::string& key,
                    std::string& field, const std::string& def) {
    Move(mode, app, section, key, field, def, [&](const std::string& text) { field = text; });
}

void GetSetRegLabDef(RegMode mode, LabelDefinition& def, const std::string& app) {
    if (mode != RegMode::Save && mode != RegMode::Load) return;
    // Default-constructed cell, barcode and page definitions give each key's Load fallback.
    const LabelCell cellDefault;
    const LabelBarDef barDefault;
    const LabelDefinition pageDefault;
    std::exception_ptr firstFailure;
    // Moves one key of a section on its own: one that fails is passed over.
    const auto key = [&](const std::string& section, const char* name, auto& field, const auto& fallback) {
        // Catching everything lets the remaining keys still move; only the first failure is kept.
        try {
            GetSetRegValue(mode, app, section, name, field, fallback);
        } catch (...) {
            if (!firstFailure) firstFailure = std::current_exception();
        }
    };

    for (int i = 0; i < LabelDefinition::kCellCount; ++i) {
        // Cell 3, for example, uses the section "3LabelDef".
        const std::string section = std::to_string(i) + "LabelDef";
        LabelCell& c = def.Cells[static_cast<size_t>(i)];
        key(section, "UseCell", c.UseCell, cellDefault.UseCell);
        key(section, "FldID", c.FldID, cellDefault.FldID);
        key(section, "ViewType", c.ViewType, cellDefault.ViewType);
        key(section, "Align", c.Align, cellDefault.Align);
        key(section, "Font", c.Font, cellDefault.Font);
        key(section, "FontSize", c.FontSize, cellDefault.FontSize);
        key(section, "FontWeight", c.FontWeight, cellDefault.FontWeight);
        key(section, "FontUL", c.FontUL, cellDefault.FontUL);
        key(section, "FontItalic", c.FontItalic, cellDefault.FontItalic);
        key(section, "Direction", c.Direction, cellDefault.Direction);
        key(section, "Prefix", c.Prefix, cellDefault.Prefix);
        key(section, "Height", c.Height, cellDefault.Height);
        key(section, "Border", c.Border, cellDefault.Border);
    }

    // With no barcode chosen the stored barcode settings are left as they are.
    if (def.Bar.BarType >= 0) {
        const std::string section = "LabelBar";
        LabelBarDef& b = def.Bar;
        // The BarType check happens once, before this section: on Load a stored negative BarType
        // is read here and the other barcode keys are still read after it.
        key(section, "BarType", b.BarType, barDefault.BarType);
        key(section, "BarHeight", b.BarHeight, barDefault.BarHeight);
        key(section, "C128User", b.C128User, barDefault.C128User);
        key(section, "C39Ascii", b.C39Ascii, barDefault.C39Ascii);
        key(section, "DimX", b.DimX, barDefault.DimX);
        key(section, "LeftLen", b.LeftLen, barDefault.LeftLen);
        key(section, "LeftPrefix", b.LeftPrefix, barDefault.LeftPrefix);
        key(section, "UserResoX", b.UserResoX, barDefault.UserResoX);
        key(section, "UserResoY", b.UserResoY, barDefault.UserResoY);
        key(section, "WideBarRatio", b.WideBarRatio, barDefault.WideBarRatio);
        key(section, "CheckDigit", b.CheckDigit, barDefault.CheckDigit);
        key(section, "ShowDesc", b.ShowDesc, barDefault.ShowDesc);
    }

    // The page grid and label margins move whatever the barcode choice.
    const std::string section = "DirectLabel";
    key(section, "PageCols", def.PageCols, pageDefault.PageCols);
    key(section, "PageRows", def.PageRows, pageDefault.PageRows);
    key(section, "PageAutoPrint", def.PageAutoPrint, pageDefault.PageAutoPrint);
    key(section, "MaxTextLen", def.MaxTextLen, pageDefault.MaxTextLen);
    key(section, "LabTop", def.LabTop, pageDefault.LabTop);
    key(section, "LabBottom", def.LabBottom, pageDefault.LabBottom);

    // Only Save rethrows; on Load a failing key keeps its current value while the rest are read.
    if (mode == RegMode::Save && firstFailure) std::rethrow_exception(firstFailure);
}

// Works on the shared state in place, so a Load changes CurrentLabelDef for the whole process.
void GetSetRegLabDef(RegMode mode) {
    SharedState& s = shared();
    GetSetRegLabDef(mode, s.CurrentLabelDef, s.AppRegName);
}

}  // namespace orvi
