// The clipboard of the barcode library: the library finds this function by
// name in the process and hands it the symbol as an enhanced metafile and as a
// bitmap. It needs a running Qt GUI application.
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <memory>
#include <type_traits>

#include "barcode/include/VostBC.h"

extern "C" __attribute__((visibility("default"))) int OrviVostBCClipboardSet(const unsigned char* emf,
                                                                             unsigned long emfSize,
                                                                             const unsigned char* bmp,
                                                                             unsigned long bmpSize) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return -2000;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return -2000;
    auto data = std::make_unique<QMimeData>();
    data->setData("image/x-emf",
                  QByteArray(reinterpret_cast<const char*>(emf), static_cast<qsizetype>(emfSize)));
    QImage image = QImage::fromData(bmp, static_cast<int>(bmpSize), "BMP");
    if (image.isNull()) return -2002;
    data->setImageData(image);
    // The clipboard takes the data over.
    clipboard->setMimeData(data.release());
    return 0;
}

// The hook's type must stay the one the library calls.
static_assert(std::is_same_v<decltype(&OrviVostBCClipboardSet), V1ClipboardHook>);
