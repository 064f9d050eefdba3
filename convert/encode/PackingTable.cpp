#include "convert/encode/PackingTable.h"

namespace Framlith {

const FullToPackedTable& PackingTable() {
    static const FullToPackedTable table{};
    return table;
}

}  // namespace Framlith
