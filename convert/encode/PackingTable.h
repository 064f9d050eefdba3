#pragma once

#include "flow/ConverterTable.h"

namespace Framlith {

const FullToPackedTable& PackingTable();

}  // namespace Framlith
