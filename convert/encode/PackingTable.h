#pragma once

#include "MediaPipeline/ConverterTable.h"

namespace Framlith {

const FullToPackedTable& PackingTable();

}  // namespace Framlith
