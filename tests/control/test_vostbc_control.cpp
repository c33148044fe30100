// The barcode library bound at run time by the control library: every export
// resolves, a missing library is an error, drawing through QPainter and the
// clipboard work.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <string>
#include <vector>

#include "Decode.h"
#include "TempDir.h"
#include "control/output/QPainterDrawTarget.h"
#include "control/output/VostBCLibrary.h"

namespace orvi {
namespace {

TEST(VostBCControl, EveryExportResolvesByName) {
    VostBCLibrary lib;
    const char* names[] = {
        "V1OpenInstance",  "V1CloseInstance",  "V1ResetDefault",   "V1SetBarType",      "V1GetBarType",
        "V1SetData",       "V1GetData",        "V1SetDesc",        "V1GetDesc",         "V1SetBarHeight",
        "V1GetBarHeight",  "V1SetDimX",        "V1GetDimX",        "V1SetWideBarRatio", "V1GetWideBarRatio",
        "V1SetUnit",       "V1GetUnit",        "V1SetRotation",    "V1GetRotation",     "V1SetHoriAlign",
        "V1GetHoriAlign",  "V1SetVertAlign",   "V1GetVertAlign",   "V1SetUserResoX",    "V1GetUserResoX",
        "V1SetUserResoY",  "V1GetUserResoY",   "V1SetBackColor",   "V1GetBackColor",    "V1SetForeColor",
        "V1GetForeColor",  "V1SetFont",        "V1GetFont",        "V1SetShowDesc",     "V1GetShowDesc",
        "V1SetMultiLine",  "V1GetMultiLine",   "V1SetMatchDesc",   "V1GetMatchDesc",    "V1SetMatchFrame",
        "V1GetMatchFrame", "V1SetCheckDigit",  "V1GetCheckDigit",  "V1SetC39Ascii",     "V1GetC39Ascii",
        "V1SetC128User",   "V1GetC128User",    "V1SetUPCEUser",    "V1GetUPCEUser",     "V1SetITFBearer",
        "V1GetITFBearer",  "V1DrawImage",      "V1OutputMetaFile", "V1OutputBitmap",    "V1ClipBoardCopy",
        "V1GetImageWidth", "V1GetImageHeight", "V1GetBarDensity",
    };
    // The count guards the list itself: a name dropped from it would fail here instead of silently
    // going unchecked.
    ASSERT_EQ(std::size(names), 58u);
    for (const char* name : names) EXPECT_NE(lib.resolve(name), nullptr) << name;
    // VOSTBC_CALL resolves the export by name and calls it. Handles from V1OpenInstance are
    // positive, and the other calls return 0 on success.
    int h = VOSTBC_CALL(lib, V1OpenInstance);
    EXPECT_GT(h, 0);
    EXPECT_EQ(VOSTBC_CALL(lib, V1SetUserResoX, h, 200), 0);
    EXPECT_EQ(VOSTBC_CALL(lib, V1SetUserResoY, h, 200), 0);
    EXPECT_EQ(VOSTBC_CALL(lib, V1SetData, h, "ORVI-128"), 0);
    test::TempDir dir;
    std::string file = dir / "B0300001.BMP";
    // The bitmap is written to a file and decoded back. After WithQuietZone pads it, zbar must
    // read exactly the data that was set.
    EXPECT_EQ(VOSTBC_CALL(lib, V1OutputBitmap, h, file.c_str(), nullptr), 0);
    EXPECT_EQ(test::DecodeZbar(test::WithQuietZone(test::ReadBmp1(file), 30)),
              std::vector<std::string>{"ORVI-128"});
    EXPECT_EQ(VOSTBC_CALL(lib, V1CloseInstance, h), 0);
}

TEST(VostBCControl, MissingLibraryIsAnError) {
    // Naming a library that cannot be found does not fail at construction. The first call throws,
    // and the message names the missing file.
    VostBCLibrary lib("libVostBC-missing.so");
    try {
        VOSTBC_CALL(lib, V1OpenInstance);
        FAIL() << "no error";
    } catch (const BarcodeLibraryError& e) {
        EXPECT_NE(std::string(e.what()).find("libVostBC-missing.so"), std::string::npos);
    }
    VostBCLibrary present;
    // A present library still throws for an export name it does not have.
    EXPECT_THROW(present.call<int(int)>("V1NoSuchFunction", 1), BarcodeLibraryError);
}

TEST(VostBCControl, DrawsThroughQPainter) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    VostBCLibrary lib;
    int h = VOSTBC_CALL(lib, V1OpenInstance);
    VOSTBC_CALL(lib, V1SetBarType, h, 10);
    ASSERT_EQ(VOSTBC_CALL(lib, V1SetData, h, "590123412345"), 0);
    QImage image(600, 300, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QPainterDrawTarget target(painter, 200, 200);
        // The barcode is drawn through QPainter into the rectangle from 20,20 to 580,280 of the
        // white 600×300 image.
        EXPECT_EQ(VOSTBC_CALL(lib, V1DrawImage, h, target.target(), 20, 20, 580, 280), 0);
    }
    test::Gray g;
    g.width = image.width();
    g.height = image.height();
    // Copies exactly width bytes from each scan line (Grayscale8 uses one byte per pixel), so any
    // row padding is left out of the decoder's buffer.
    for (int y = 0; y < g.height; ++y)
        g.px.insert(g.px.end(), image.constScanLine(y), image.constScanLine(y) + g.width);
    // Both decoders report the twelve digits with a check digit appended. Weighting the digits
    // 1,3,1,3… from the left gives 17 + 3·22 = 83, and (10 − 83 mod 10) mod 10 = 7.
    EXPECT_EQ(test::DecodeZbar(g), std::vector<std::string>{"5901234123457"});
    EXPECT_EQ(test::DecodeZxing(g), std::vector<std::string>{"5901234123457"});
    VOSTBC_CALL(lib, V1CloseInstance, h);
}

TEST(VostBCControl, ClipboardNeedsAGuiApplication) {
    VostBCLibrary lib;
    int h = VOSTBC_CALL(lib, V1OpenInstance);
    ASSERT_EQ(VOSTBC_CALL(lib, V1SetData, h, "CLIP"), 0);
    // Without a QGuiApplication, the clipboard copy returns -2000 instead of 0.
    EXPECT_EQ(VOSTBC_CALL(lib, V1ClipBoardCopy, h), -2000);
    {
        int argc = 1;
        char name[] = "test";
        char* argv[] = {name, nullptr};
        // The application is scoped to this block, so it is destroyed before the instance is
        // closed.
        QGuiApplication app(argc, argv);
        EXPECT_EQ(VOSTBC_CALL(lib, V1ClipBoardCopy, h), 0);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        QByteArray emf = data->data("image/x-emf");
        ASSERT_GE(emf.size(), 88);
        // The clipboard holds an EMF, checked by the " EMF" signature at byte 40 of its header,
        // together with an ordinary image.
        EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
        EXPECT_TRUE(data->hasImage());
    }
    VOSTBC_CALL(lib, V1CloseInstance, h);
}

}  // namespace
}  // namespace orvi
