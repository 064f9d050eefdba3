/*
 * Builds knob records from a plug-in's raw knob arguments and copies their texts so a knob does
 * not depend on the caller's strings. Reads or writes the knob's int storage. The callback
 * remembers the knob its last call made, so SetFlags can mark it.
 */
#include "sdk/Knob.h"

namespace DD {
namespace Image {
namespace {

// Null becomes an empty string, since std::string cannot be built from null.
std::string textOrEmpty(const char* text) { return text ? std::string(text) : std::string(); }

std::vector<std::string> itemList(const void* extra) {
    std::vector<std::string> items;
    // Walks a null-terminated array of C strings; a null array gives no items.
    for (auto item = static_cast<const char* const*>(extra); item && *item; ++item) items.emplace_back(*item);
    return items;
}

}  // namespace

Knob::Knob(int type, int storeType, void* storage, const char* name, const char* label, const void* extra)
    : type_(type), storeType_(storeType), storage_(storage), name_(textOrEmpty(name)), label_(textOrEmpty(label)) {
    // For an enumeration, extra is a string array; every other type reads extra as one text, which
    // may be null.
    if (type == KnobType::Enumeration) {
        items_ = itemList(extra);
    } else {
        text_ = textOrEmpty(static_cast<const char*>(extra));
    }
}

bool Knob::setIntValue(int value) {
    // Refuses unless the knob stores an int and has storage, so no other store type is written
    // through the pointer.
    if (storeType_ != StoreType::Int || !storage_) return false;
    *static_cast<int*>(storage_) = value;
    return true;
}

bool Knob::intValue(int& value) const {
    if (storeType_ != StoreType::Int || !storage_) return false;
    value = *static_cast<const int*>(storage_);
    return true;
}

Knob_Closure::~Knob_Closure() = default;

Knob* Knob_Closure::operator()(int knobType, int storeType, void* storage, const char* name, const char* label,
                               const void* extra) {
    // Recorded even when null, so a SetFlags call after no knob was made changes nothing.
    lastKnob_ = makeKnob(knobType, storeType, storage, name, label, extra);
    return lastKnob_;
}

void SetFlags(Knob_Callback f, int flags) {
    // The flags are ORed into the knob's existing flags and never clear any.
    if (Knob* knob = f.lastKnob()) knob->setFlags(flags);
}

}  // namespace Image
}  // namespace DD
