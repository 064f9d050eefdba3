#include "convert/encode/RGBtoYCoCgDXT5Table.h"

namespace Framlith {

const FullToPackedTable& RGBtoYCoCgDXT5Table() {
    static const FullToPackedTable table{};
    return table;
}

}  // namespace Framlith
