#include "ReferenceDevice.h"

namespace orvi::barcode {

Resolution ReferenceResolution() {
    return Resolution{96, 96};
}

}  // namespace orvi::barcode
