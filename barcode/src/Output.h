// The outputs of a symbol: drawing onto a target, bitmap and metafile files,
// the clipboard. Each returns 0 or a negative export code.
#pragma once

#include <functional>
#include <string>

#include "BarCode.h"
#include "ReferenceDevice.h"
#include "TextEngine.h"
#include "VostBC.h"

namespace orvi::barcode {

// What every output needs besides the symbol: the text engine, and the
// resolution of the reference device for pictures without a user resolution
// and without a target (asked only when needed: the printers are looked up).
struct OutputContext {
    TextEngine& text;
    std::function<Resolution()> reference;
};

int DrawImage(BarCode& bc, const OutputContext& ctx, const V1DrawTarget* target, int left, int top, int right,
              int bottom);
int OutputBitmap(BarCode& bc, const OutputContext& ctx, const char* path, const V1DrawTarget* target);
int OutputMetaFile(BarCode& bc, const OutputContext& ctx, const char* path, const V1DrawTarget* target);
int ClipBoardCopy(BarCode& bc, const OutputContext& ctx);

// File name completion: the last component upper-cased (folders are left as
// they are); `extension` appended when the name holds none of `accepted`.
// Returns the completed path and the index of the accepted extension found
// (-1 when `extension` was appended).
std::pair<std::string, int> CompleteOutputName(const std::string& path,
                                               std::initializer_list<const char*> accepted,
                                               const char* extension);

}  // namespace orvi::barcode
