#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/Knob.h"

namespace kqxhost {

// The host's knob callback: keeps every knob a plug-in makes.
class KnobList : public DD::Image::Knob_Closure {
public:
    const std::vector<std::unique_ptr<DD::Image::Knob>>& knobs() const { return knobs_; }
    // The knob with this name, or null.
    DD::Image::Knob* find(const std::string& name) const;
    // The texts of the static text knobs, in order.
    std::vector<std::string> texts() const;

protected:
    DD::Image::Knob* makeKnob(int knobType, int storeType, void* storage, const char* name, const char* label,
                              const void* extra) override;

private:
    std::vector<std::unique_ptr<DD::Image::Knob>> knobs_;
};

}  // namespace kqxhost
