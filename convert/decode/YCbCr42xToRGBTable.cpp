#include "convert/decode/YCbCr42xToRGBTable.h"

namespace Framlith {

const PackedToFullTable& YCbCr42xToRGBTable() {
    static const PackedToFullTable table{};
    return table;
}

}  // namespace Framlith
