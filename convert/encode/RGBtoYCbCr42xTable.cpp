#include "convert/encode/RGBtoYCbCr42xTable.h"

namespace Framlith {

const FullToPackedTable& RGBtoYCbCr42xTable() {
    static const FullToPackedTable table{};
    return table;
}

}  // namespace Framlith
