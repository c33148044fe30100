// Byte identity of the library's outputs: a table of symbols written as BMP,
// TIFF, EMF and WMF files and drawn onto a recording target, each compared by
// its SHA-256 with the value recorded from an earlier build. A change of any
// output byte shows here by its row.
//
// The text is drawn with the fonts the setup script installs; a machine with
// other fonts under the family names gives other text pixels.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Decode.h"
#include "Instance.h"
#include "TempDir.h"
#include "VostBC.h"

namespace orvi::test {
namespace {

// Hashes the whole buffer in one EVP_Digest call and renders it as lowercase hex, two characters
// per byte, so a SHA-256 digest (n is 32) gives the 64-character strings stored in kRows.
std::string Sha256(const std::vector<uint8_t>& bytes) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(bytes.data(), bytes.size(), md, &n, EVP_sha256(), nullptr);
    std::string hex;
    // Holds two hex digits plus the terminator snprintf writes. The %02x keeps a leading zero, so
    // byte 0x0a becomes "0a" and every byte adds exactly two characters.
    char two[3];
    for (unsigned i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", md[i]);
        hex += two;
    }
    return hex;
}

// What a drawing target is asked to do, as text.
struct Transcript {
    // Gets one line per callback, appended in call order. Hashing it fixes both what the library
    // asks the target to draw and the order in which it asks.
    std::string calls;
    // Records a filled rectangle as "F l t r b c". u is the context pointer placed first in
    // V1DrawTarget, which Produce sets to this Transcript, so the cast recovers it.
    static void fill(void* u, int l, int t, int r, int b, unsigned c) {
        static_cast<Transcript*>(u)->calls += "F " + std::to_string(l) + " " + std::to_string(t) + " " +
                                              std::to_string(r) + " " + std::to_string(b) + " " +
                                              std::to_string(c) + "\n";
    }
    // Records a text run as "T text|face", then twelve integer fields in a fixed order, then the
    // color. Reordering or adding a field changes the hash of every Draw row. Both run->text and
    // run->face must be non-null, since each builds a std::string.
    static void text(void* u, const V1TextRun* run) {
        std::string s = "T " + std::string(run->text) + "|" + run->face;
        for (int v : {run->x, run->y, run->width, run->height, run->ascent, run->rotation, run->pixelHeight,
                      run->stretchPercent, run->weight, run->italic, run->underline, run->strikeout})
            s += " " + std::to_string(v);
        static_cast<Transcript*>(u)->calls += s + " " + std::to_string(run->color) + "\n";
    }
};

// Picks the output call. Bmp and Tif both use V1OutputBitmap and differ only in the file name's
// extension. Emf and Wmf both use V1OutputMetaFile. Draw writes no file and hashes the callback
// transcript instead.
enum Form { Bmp, Tif, Emf, Wmf, Draw };

// Rows are built by positional aggregate initialisation, so the order of these fields must match
// the order of the initialisers in kRows. type goes to V1SetBarType and text to V1SetShowDesc.
struct Row {
    const char* name;
    const char* sha;
    int type;
    const char* data;
    bool text;
    Form form;
    // Passed to V1SetRotation; the rows use 1, 2 and 3 for the ones named 90, 180 and 270.
    int rotation = 0;
    // Resolution: both user resolutions, or 0 for a target of `targetDpi`.
    int resoX = 200, resoY = 200;
    // When set, Produce also turns multi-line on before setting this description.
    const char* desc = nullptr;  // a description of its own, on more than one line
};

// Every symbology with and without its text, every file form, each rotation,
// unequal and target resolutions, a description of its own in Hebrew.
const Row kRows[] = {
    {"code39", "9eb330dd51b2d35595c4865383057d2eb76849c6ad5c2824ad77ee66fc749765", 0, "CODE39-1", true, Bmp,
     0, 200, 200, nullptr},
    {"code39 bare", "ccfa1fb29f41ffae1bfa62f7d6580abc22dd36e1862ae871190e767d4b18bf92", 0, "CODE39-1", false,
     Bmp},
    {"code128", "16507b655e3d65f5583a093320f7e32cd86a752ccd96d293d51eef2ad554cb66", 1, "ABC123456", true,
     Bmp},
    {"code128 bare", "b222417f3300e94598544e177571320f3ffb7b08e024bd8a1d851c8419b2ab3c", 1, "ABC123456",
     false, Bmp},
    {"code93", "10ff7f592d4643d6d3c037130ab94aad804b3bedfc45724ffd1da359c0fbf076", 2, "TEST93", true, Bmp},
    {"code93 bare", "d70b26d2495c28789ced6a97898d6a085e665184c91c320fd989fa4b3384b731", 2, "TEST93", false,
     Bmp},
    {"codabar", "be2cddf37215fb0ab435135d43d067ed9064f49094092ba63b12d34fa6f56f22", 3, "A123B", true, Bmp},
    {"codabar bare", "f71981835d1274e38bd4e7c9d402c6c64b55d1daaaf6f8ff97747a8df1859612", 3, "A123B", false,
     Bmp},
    {"itf", "461eed6662ce7d7d965057877e206e4b987d376b56972cfb9043e29711390e3f", 4, "12345678", true, Bmp},
    {"itf bare", "a8996f8374c3da1f903f5b772594d01516db0427fbdddb5848b5686f4df0ce66", 4, "12345678", false,
     Bmp},
    {"msi", "6fe61e7a3e5945131422488c6b0e850e57a3a812dc67de348397a6dc7932c3bd", 5, "123456", true, Bmp},
    {"msi bare", "ac773d317dd92be335f3915c64b5f5756c80fe87d4e2a8ad534692d234c02cdd", 5, "123456", false, Bmp},
    {"postnet", "1aa271006e25d9c4cc9e987fc6a0b79a4f413b576704840c996c0b4eee2b7133", 6, "12345", true, Bmp},
    {"postnet bare", "5cd41937e83f42e533038b95f53d31c48649b8b9666e7d38201acaaf85cb58a0", 6, "12345", false,
     Bmp},
    {"upca", "13527f7e804b502a94bc43d76ccf6a19aa7d0c17d9d425cc387516d8c3c27299", 7, "03600029145", true, Bmp},
    {"upca bare", "13527f7e804b502a94bc43d76ccf6a19aa7d0c17d9d425cc387516d8c3c27299", 7, "03600029145", false,
     Bmp},
    {"upce", "42997b33422b4072c71e6d43399fbd8354d85e18f032c61b867ad01cede3730c", 8, "0120000034", true, Bmp},
    {"upce bare", "42997b33422b4072c71e6d43399fbd8354d85e18f032c61b867ad01cede3730c", 8, "0120000034", false,
     Bmp},
    {"ean8", "395a29f5611a0da8d3f259b586a29cbc0993069319d3d0f7911b943691c41b01", 9, "9638507", true, Bmp},
    {"ean8 bare", "395a29f5611a0da8d3f259b586a29cbc0993069319d3d0f7911b943691c41b01", 9, "9638507", false,
     Bmp},
    {"ean13", "2a29b3eeeb0e97dafd6bc9eaa74f8bc9ebe18722d9a2bdcf2a51e08af4200a9a", 10, "590123412345", true,
     Bmp},
    {"ean13 bare", "2a29b3eeeb0e97dafd6bc9eaa74f8bc9ebe18722d9a2bdcf2a51e08af4200a9a", 10, "590123412345",
     false, Bmp},
    {"ean13+2", "16d116755141f2d1b9487d07dac85844988cdc09b387d4f7296b3124d1ac7e69", 10, "59012341234512",
     true, Bmp},
    {"ean13+5", "f411d50dce67ae02f34caea667874c4e529737416a52103da742ed3e7ea0f001", 10, "59012341234586104",
     true, Bmp},
    {"ucc128", "4d5dbd552ebb6db9c38842d464af152e85fda1619b42b8730b8fe257d6639189", 11, "0112345678901231",
     true, Bmp},
    {"ucc128 bare", "c9bc36e97b131dfe0390799eab1703372c64a3e11e6bb646f8074ce0371333f5", 11,
     "0112345678901231", false, Bmp},
    {"ean128", "ae987fdef8d56a5e3c10ecbdeacd7950ebbadef0f035fc923506368c8dab7e51", 12,
     "10AB%5X\x1d"
     "21Z",
     true, Bmp},
    {"ean128 bare", "a60fec406ba549be25393d0d52b93aec878cfadb0345302eb48d0765f64df1bb", 12,
     "10AB%5X\x1d"
     "21Z",
     false, Bmp},
    {"fim", "ea3c695b0f71f92d645b562794db943d980bd8efdbe05e5174d094b3b4c80b07", 13, "A", true, Bmp},
    {"fim bare", "c9f01860117949f160b351285f34dcc45653e63e1735ad0faa3ec8858c75945a", 13, "A", false, Bmp},
    {"code128 set A", "657714168069ae1c0b0bfc76e148a9d6b31f68a57dab7c037c6c1a83632b4021", 14, "HELLO12", true,
     Bmp},
    {"code128 set A bare", "943aa448934385289ffb2f25199528c883b0d72b7b8a58e53e3e59be20a6a353", 14, "HELLO12",
     false, Bmp},
    {"code128 set B", "0ca28e5d2b29f7cd0cacc180c568089182b15965f132c205f192e97e917d11c0", 15, "hello 12",
     true, Bmp},
    {"code128 set B bare", "0efc961a1edb85006f6c3bcc9539cdb3d082bccb7500f58e4384e7d51245fd08", 15, "hello 12",
     false, Bmp},
    // TIFF.
    {"code128 tiff", "2b5775d52a58dba436a1bf10103652309925deb0625162e7d1c191d347d1baae", 1, "ABC123456", true,
     Tif},
    {"ean13+5 tiff", "231a47ad366e77762c960fbe84ff84062529dd80a315fe422fdc22bfd87df412", 10,
     "59012341234586104", true, Tif},
    {"itf tiff", "8b689f03441571e9060666f2387547a0db54167e85dc1e83df69f50dfad5fb55", 4, "12345678", false,
     Tif},
    // Metafiles.
    {"code128 emf", "1ec74353d185ea6f7847faf08b639fed8336b4991e45d50a2b84a2d3ba881155", 1, "ABC123456", true,
     Emf},
    {"code39 emf bare", "d199cd8ae7ac156d8f9707384d126fadf9bde0fa3df048272a61f0ff113ac9d1", 0, "CODE39-1",
     false, Emf},
    {"ean13+2 emf", "1058544246cf7a8384f0f8ad2b6cec5399fc2df038bade2ed5ffa17b79f449ce", 10, "59012341234512",
     true, Emf},
    {"upce emf", "7f17e7dc6cae15c69868d0cc449664e625a9ad94490932394e722db2ab56baef", 8, "0120000034", true,
     Emf},
    {"code128 wmf", "f9de653dd4a5ce9585a1c4eb0cdee7b6769e90a2286708323340b4ea36c87036", 1, "ABC123456", true,
     Wmf},
    {"ean13 wmf", "348cff7e47906119657f70ab8632d46202e3e7c5b0d0e21e647cbbac0a65a832", 10, "590123412345",
     true, Wmf},
    {"postnet wmf", "8c75e4cd339139cbcd80c82cf9db730f89506a38d01f1730144980d52bc4d35c", 6, "12345", false,
     Wmf},
    // Rotations.
    {"code128 90", "24ca481047f9ef99383e6da4deae470eb5f29d518bc96c72d4222271dc21388b", 1, "ABC123456", true,
     Bmp, 1},
    {"code128 180", "92c0a7d338a2f9175861a7198d64b209b68d34e6ea5b95654663c7e9879e5758", 1, "ABC123456", true,
     Bmp, 2},
    {"code128 270", "4ece725d865ed0ea19941b03b960c036871786398796ff09c5bc7049748c19cd", 1, "ABC123456", true,
     Bmp, 3},
    {"ean13 90", "639430d9c3e8345c9ec870c6ce451fc35f9e50eb302c81685c2a1aaa6f77fd08", 10, "590123412345", true,
     Bmp, 1},
    {"upca 270 tiff", "aeeaca3d29f893a2e8bdcd9035ad1044cd548fbf8a541cdd2662fee79f5166e0", 7, "03600029145",
     true, Tif, 3},
    {"code39 90 emf", "03a3288683b5f55cba619a4621c45b751a5b2e10dd9098f17ff79b318a23ba1d", 0, "CODE39-1", true,
     Emf, 1},
    {"code128 270 wmf", "ee92cfe90cff23072880d9f60470ca5d86d2cce1913a1ddd7840704fcd13b5f1", 1, "ABC123456",
     true, Wmf, 3},
    // Resolutions: unequal, and the target's.
    {"code128 300x200", "17c56099d7e6397f6686e909ca81848db3507f5e82003adca6e1adddcb800f3b", 1, "ABC123456",
     true, Bmp, 0, 300, 200},
    {"ean13 200x300 tiff", "6fbf2a372ea8b85c251e0ab7dc0b46064b6af89dab4e37ef247d72d647714ae4", 10,
     "590123412345", true, Tif, 0, 200, 300},
    {"code128 target 300", "5ea15751678775a21fabbd553278af84585e4d52e5bae3cef5f7fcefb5c3aa92", 1, "ABC123456",
     true, Bmp, 0, 0, 300},
    {"ean8 target 600 emf", "056d6efae405f54ad04cde112a420d0e2e02f09a785756fe6159312d02311198", 9, "9638507",
     true, Emf, 0, 0, 600},
    // A description of its own: Hebrew, on more than one line.
    {"hebrew lines", "85269ecf548d53c110a7483547da32dd2dd06de68ff83a9bae3dd0a087829d92", 1, "ABC", true, Bmp,
     0, 200, 200,
     "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d one two three four five"},
    {"hebrew lines emf", "d69f7c649cb382157b46c77407f9820df3b4b6f5c59fe7b154c3c998cb6fdd69", 1, "ABC", true,
     Emf, 0, 200, 200,
     "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d one two three four five"},
    {"hebrew lines wmf", "1ce540109beaf473c70facf257ba6b4996520b5449bad16acbd5c5790f64a327", 1, "ABC", true,
     Wmf, 0, 200, 200, "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d one two"},
    // Drawn onto a target, framed.
    {"code128 drawn", "63ed88d8770ec3bda606636d13d3ab9103304f8026ec64564d8002273ed442df", 1, "ABC123456",
     true, Draw, 0, 200, 200},
    {"ean13+5 drawn", "fb40d4a3d98d8de1bdb6987a22e30ad3f18abdba530bea654766f5d7e081f614", 10,
     "59012341234586104", true, Draw, 0, 0, 300},
    {"code39 drawn 90", "6ff982c526cdd22857c309207484658dc60072f742e6a0b2771ecfc8cff2f7fc", 0, "CODE39-1",
     true, Draw, 1, 200, 200},
};

// The row's output: the file's bytes, or the drawing's transcript.
std::vector<uint8_t> Produce(const Row& row, const TempDir& dir) {
    Instance h;
    V1SetUnit(h, 0);
    // A zero resoX marks a target-resolution row, and resoY then holds the target's dpi. For
    // example, "code128 target 300" ({0, 300}) gives targetDpi 300. Every other row gets 200,
    // which only reaches output for Draw rows, because file outputs get no target for them.
    const int targetDpi = row.resoX == 0 ? row.resoY : 200;
    // For target-resolution rows both user resolutions are set to 0, even though resoY holds 300
    // or 600. For the others, both values go to the library unchanged: "code128 300x200" sets X to
    // 300 and Y to 200.
    V1SetUserResoX(h, row.resoX == 0 ? 0 : row.resoX);
    V1SetUserResoY(h, row.resoX == 0 ? 0 : row.resoY);
    // Each row sets its bar type, check digit, UPC-E option, text, rotation and data in this order
    // before producing output. These use EXPECT rather than ASSERT, so a rejected value still lets
    // the row run and fail on its hash by name.
    EXPECT_EQ(V1SetBarType(h, row.type), 0);
    V1SetCheckDigit(h, 1);
    V1SetUPCEUser(h, 0);
    V1SetShowDesc(h, row.text);
    V1SetRotation(h, row.rotation);
    // Only ITF rows (type 4) turn on bearer bars, so the three itf hashes include them.
    if (row.type == 4) V1SetITFBearer(h, 1);
    EXPECT_EQ(V1SetData(h, row.data), 0) << row.name;
    if (row.desc) {
        V1SetMultiLine(h, 1);
        V1SetDesc(h, row.desc);
    }
    Transcript transcript;
    // The transcript's dpi is targetDpi in both directions. Draw rows always draw onto this
    // target, so "code128 drawn" is laid out at 200 and "ean13+5 drawn" at 300.
    V1DrawTarget target{&transcript, targetDpi, targetDpi, &Transcript::fill, &Transcript::text};
    // File outputs are handed the target only for target-resolution rows. Otherwise they get null,
    // and the user resolutions set above decide the size.
    const V1DrawTarget* t = row.resoX == 0 ? &target : nullptr;
    std::string file;
    int r = 0;
    switch (row.form) {
        case Bmp:
            // file is assigned inside the call, so the path read back below is the one just
            // written. All rows share one TempDir, so rows of the same form overwrite the same
            // name.
            r = V1OutputBitmap(h, (file = dir / "P.BMP").c_str(), t);
            break;
        case Tif:
            r = V1OutputBitmap(h, (file = dir / "P.TIF").c_str(), t);
            break;
        case Emf:
            r = V1OutputMetaFile(h, (file = dir / "P.EMF").c_str(), t);
            break;
        case Wmf:
            r = V1OutputMetaFile(h, (file = dir / "P.WMF").c_str(), t);
            break;
        case Draw:
            // The fixed frame 7, 11, 1207, 811 is part of what the transcript's hash pins down;
            // changing these numbers changes all three Draw hashes.
            r = V1DrawImage(h, &target, 7, 11, 1207, 811);
            EXPECT_EQ(r, 0) << row.name;
            // Draw rows return here, with the transcript's characters as bytes and no file read.
            return {transcript.calls.begin(), transcript.calls.end()};
    }
    EXPECT_EQ(r, 0) << row.name;
    // A failing output returns an empty buffer instead of reading the file. That file may be
    // absent or still hold an earlier row's bytes under the same name.
    return r == 0 ? ReadBytes(file) : std::vector<uint8_t>{};
}

// All rows run in one test using EXPECT, so a single run reports every mismatching row by its name
// instead of stopping at the first.
TEST(VostBCIdentity, OutputsKeepTheirBytes) {
    TempDir dir;
    for (const Row& row : kRows) {
        EXPECT_EQ(Sha256(Produce(row, dir)), row.sha) << "row \"" << row.name << "\"";
    }
}

}  // namespace
}  // namespace orvi::test
