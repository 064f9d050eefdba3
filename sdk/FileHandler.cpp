#include "sdk/FileHandler.h"

namespace DD {
namespace Image {

FileHandler::FileHandler() = default;

FileHandler::~FileHandler() = default;

void FileHandler::knobs(Knob_Callback) {}

int FileHandler::knob_changed(Knob*) { return 0; }

const char* FileHandler::help() { return nullptr; }

}  // namespace Image
}  // namespace DD
