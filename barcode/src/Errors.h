// Member error codes of a barcode instance. The exports return them negated.
#pragma once

namespace orvi::barcode {

enum Error : int {
    Ok = 0,
    ErrBadBarType = 2006,
    ErrBarHeight = 2007,
    ErrDimX = 2008,
    ErrDataTooLong = 2009,
    ErrDescTooLong = 2010,
    ErrHoriAlign = 2011,
    ErrRotation = 2012,
    ErrVertAlign = 2013,
    ErrWideBarRatio = 2014,
    ErrUnit = 2015,
    ErrNoData = 2016,
    ErrC128Escape = 2017,
    ErrC128StartEscape = 2018,
    ErrC128OutsideSet = 2019,
    ErrC39Char = 2020,
    ErrC39AsciiChar = 2021,
    ErrItfDigit = 2023,
    ErrMsiDigit = 2024,
    ErrCodabarChar = 2025,
    ErrUpcaLengthCheck = 2026,
    ErrUpcaLength = 2027,
    ErrUpceLengthCheck = 2029,
    ErrUpceLength10 = 2030,
    ErrUpceLength = 2031,
    // A UPC-A number that has no UPC-E form (the zero-suppression rules do not apply).
    ErrUpceNotSuppressible = 2032,
    ErrUpceTooShort = 2034,
    ErrEan8TooShortCheck = 2035,
    ErrEan13TooShortCheck = 2036,
    ErrEan8Length = 2037,
    ErrEan8TooShort = 2038,
    ErrEan13TooShort = 2039,
    ErrEan13Length = 2040,
    ErrUpcaDigit = 2041,
    ErrUpceDigit = 2042,
    ErrEanDigit = 2043,
    ErrFrameTooShort = 2044,
    ErrRetailFrameTooShort = 2045,
    ErrPostNetLength = 2046,
    ErrPostNetDigit = 2047,
    ErrBitmapCreate = 2052,
    ErrFimLength = 2053,
    ErrFimChar = 2054,
    ErrUserResoX = 2055,
    ErrUserResoY = 2056,
};

// Codes of the exports themselves (already negative).
enum ExportError : int {
    ExpUnknownHandle = -2,
    ExpClipboardOpen = -2000,
    ExpClipboardEmpty = -2001,
    ExpClipboardSet = -2002,
    ExpMetaPathEmpty = -2003,
    ExpMetaRemove = -2004,
    ExpBitmapPathEmpty = -2050,
    ExpBitmapRemove = -2051,
    // A picture that cannot be made: no drawing target to draw on (none, no
    // fill callback, no resolution), or a size the output cannot hold. The
    // code of an output file that cannot be created.
    ExpCannotMake = -ErrBitmapCreate,
};

}  // namespace orvi::barcode
