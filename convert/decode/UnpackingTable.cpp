#include "convert/decode/UnpackingTable.h"

namespace Framlith {

const PackedToFullTable& UnpackingTable() {
    static const PackedToFullTable table{};
    return table;
}

}  // namespace Framlith
