#pragma once

#include "flow/ConverterTable.h"

namespace Framlith {

const PackedToFullTable& UnpackingTable();

}  // namespace Framlith
