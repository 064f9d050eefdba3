/*
 * Default file handler behaviour: adds no knobs and offers no help text.
 */
#include "sdk/FileHandler.h"

namespace DD {
namespace Image {

FileHandler::FileHandler() = default;

FileHandler::~FileHandler() = default;

void FileHandler::knobs(Knob_Callback) {}

const char* FileHandler::help() { return nullptr; }

}  // namespace Image
}  // namespace DD
