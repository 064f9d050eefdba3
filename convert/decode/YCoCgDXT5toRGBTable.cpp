#include "convert/decode/YCoCgDXT5toRGBTable.h"

namespace Framlith {

const PackedToFullTable& YCoCgDXT5toRGBTable() {
    static const PackedToFullTable table{};
    return table;
}

}  // namespace Framlith
