#pragma once

#include <ostream>
#include <string>

namespace kqxhost {

// Prints a media file's two headers as the library reads them; throws the library's error.
void printHeaders(const std::string& path, std::ostream& out);

}  // namespace kqxhost
