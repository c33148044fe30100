/* The barcode library libVostBC.so: a flat C interface of instance handles.
 *
 * A caller opens an instance (one symbol with its settings), sets its properties
 * (the symbology and the flags before the data, since the data is validated under
 * them), draws it or writes it to a file, and closes it. Every call except
 * V1OpenInstance takes the handle first and returns 0 on success, -2 for an
 * unknown handle, or a negative error code. Texts are zero-terminated; the
 * description is drawn as UTF-8. Data and description hold at most 80
 * characters (UTF-8 code points), so the buffers of V1GetData and V1GetDesc
 * must hold 321 bytes.
 */
#ifndef VOSTBC_H
#define VOSTBC_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(VOSTBC_BUILDING_LIBRARY)
#define VOSTBC_API __attribute__((visibility("default")))
#else
#define VOSTBC_API
#endif

/* One line of text to draw. The line's unrotated box is width x height with its
 * top-left corner at (x, y); the box is turned about that corner by rotation
 * quarter turns counter-clockwise, and the text is clipped to the box. The
 * baseline lies ascent units below the box's top. */
typedef struct V1TextRun {
    const char* text; /* UTF-8 */
    int x, y, width, height, ascent;
    int rotation;       /* 0..3: 0, 90, 180, 270 degrees counter-clockwise */
    const char* face;   /* font family, e.g. "ARIAL" */
    int pixelHeight;    /* em height in target pixels */
    int stretchPercent; /* horizontal scale of the glyphs, 100 = none */
    int weight;         /* 0..1000, 400 regular, 700 bold; 0 = regular */
    int italic, underline, strikeout;
    unsigned int color; /* 0x00BBGGRR */
} V1TextRun;

/* A drawing target: what V1DrawImage draws into and what the output calls take
 * their reference resolution from. Coordinates are target pixels, y growing
 * downwards. */
typedef struct V1DrawTarget {
    void* user;
    int dpiX, dpiY; /* resolution of the target in dots per inch */
    void (*fillRect)(void* user, int left, int top, int right, int bottom, unsigned int color);
    void (*drawText)(void* user, const V1TextRun* run);
} V1DrawTarget;

VOSTBC_API int V1OpenInstance(void);
VOSTBC_API int V1CloseInstance(int h);
VOSTBC_API int V1ResetDefault(int h);

VOSTBC_API int V1SetBarType(int h, int code);
VOSTBC_API int V1GetBarType(int h, int* code);
VOSTBC_API int V1SetData(int h, const char* data);
VOSTBC_API int V1GetData(int h, char* buffer321);
VOSTBC_API int V1SetDesc(int h, const char* desc);
VOSTBC_API int V1GetDesc(int h, char* buffer321);
VOSTBC_API int V1SetBarHeight(int h, float height);
VOSTBC_API int V1GetBarHeight(int h, float* height);
VOSTBC_API int V1SetDimX(int h, float x);
VOSTBC_API int V1GetDimX(int h, float* x);
VOSTBC_API int V1SetWideBarRatio(int h, float ratio);
VOSTBC_API int V1GetWideBarRatio(int h, float* ratio);
VOSTBC_API int V1SetUnit(int h, int unit);
VOSTBC_API int V1GetUnit(int h, int* unit);
VOSTBC_API int V1SetRotation(int h, int rotation);
VOSTBC_API int V1GetRotation(int h, int* rotation);
VOSTBC_API int V1SetHoriAlign(int h, int align);
VOSTBC_API int V1GetHoriAlign(int h, int* align);
VOSTBC_API int V1SetVertAlign(int h, int align);
VOSTBC_API int V1GetVertAlign(int h, int* align);
VOSTBC_API int V1SetUserResoX(int h, int dpi);
VOSTBC_API int V1GetUserResoX(int h, int* dpi);
VOSTBC_API int V1SetUserResoY(int h, int dpi);
VOSTBC_API int V1GetUserResoY(int h, int* dpi);
VOSTBC_API int V1SetBackColor(int h, int color);
VOSTBC_API int V1GetBackColor(int h, int* color);
VOSTBC_API int V1SetForeColor(int h, int color);
VOSTBC_API int V1GetForeColor(int h, int* color);
VOSTBC_API int V1SetFont(int h, const char* face, int size, int italic, int strikeout, int underline,
                         int weight);
VOSTBC_API int V1GetFont(int h, char* face32, int* size, int* italic, int* strikeout, int* underline,
                         int* weight);

VOSTBC_API int V1SetShowDesc(int h, int on);
VOSTBC_API int V1GetShowDesc(int h, int* on);
VOSTBC_API int V1SetMultiLine(int h, int on);
VOSTBC_API int V1GetMultiLine(int h, int* on);
VOSTBC_API int V1SetMatchDesc(int h, int on);
VOSTBC_API int V1GetMatchDesc(int h, int* on);
VOSTBC_API int V1SetMatchFrame(int h, int on);
VOSTBC_API int V1GetMatchFrame(int h, int* on);
VOSTBC_API int V1SetCheckDigit(int h, int on);
VOSTBC_API int V1GetCheckDigit(int h, int* on);
VOSTBC_API int V1SetC39Ascii(int h, int on);
VOSTBC_API int V1GetC39Ascii(int h, int* on);
VOSTBC_API int V1SetC128User(int h, int on);
VOSTBC_API int V1GetC128User(int h, int* on);
VOSTBC_API int V1SetUPCEUser(int h, int on);
VOSTBC_API int V1GetUPCEUser(int h, int* on);
VOSTBC_API int V1SetITFBearer(int h, int on);
VOSTBC_API int V1GetITFBearer(int h, int* on);

VOSTBC_API int V1DrawImage(int h, const V1DrawTarget* target, int left, int top, int right, int bottom);
VOSTBC_API int V1OutputMetaFile(int h, const char* path, const V1DrawTarget* target);
VOSTBC_API int V1OutputBitmap(int h, const char* path, const V1DrawTarget* target);
VOSTBC_API int V1ClipBoardCopy(int h);
VOSTBC_API int V1GetImageWidth(int h);
VOSTBC_API int V1GetImageHeight(int h);
VOSTBC_API float V1GetBarDensity(int h);

/* The clipboard hook: when a function of this name with C linkage exists in the
 * process (the Qt-based control library provides one), V1ClipBoardCopy hands it
 * the symbol as an enhanced metafile and as a BMP file image. It returns 0, or
 * -2000 (no clipboard), -2001 (cannot be emptied), -2002 (data not placed). */
#define VOSTBC_CLIPBOARD_HOOK "OrviVostBCClipboardSet"
typedef int (*V1ClipboardHook)(const unsigned char* emf, unsigned long emfSize, const unsigned char* bmp,
                               unsigned long bmpSize);

#ifdef __cplusplus
}
#endif
#endif
