/*
 * Collects the knobs a plug-in creates through the Knob_Closure callback, with makeKnob owning
 * each one in creation order. find and texts then search that list.
 */
#include "host/KnobList.h"

namespace kqxhost {

// A linear search in creation order, so when two knobs share a name the earlier one is found.
DD::Image::Knob* KnobList::find(const std::string& name) const {
    for (const auto& knob : knobs_) {
        if (knob->name() == name) return knob.get();
    }
    return nullptr;
}

std::vector<std::string> KnobList::texts() const {
    std::vector<std::string> texts;
    for (const auto& knob : knobs_) {
        if (knob->type() == DD::Image::KnobType::StaticText) texts.push_back(knob->text());
    }
    return texts;
}

DD::Image::Knob* KnobList::makeKnob(int knobType, int storeType, void* storage, const char* name, const char* label,
                                    const void* extra) {
    // The returned pointer stays valid while the list lives: when the vector grows it moves the
    // unique_ptrs, not the knobs they own.
    knobs_.push_back(std::make_unique<DD::Image::Knob>(knobType, storeType, storage, name, label, extra));
    return knobs_.back().get();
}

}  // namespace kqxhost
