#pragma once

#include <string>
#include <vector>

#include "sdk/Export.h"

namespace DD {
namespace Image {

// The knob and store numbers that plug-ins pass to a knob callback.
namespace KnobType {
constexpr int Enumeration = 4;
constexpr int StaticText = 26;
}  // namespace KnobType
namespace StoreType {
constexpr int Int = 3;
constexpr int None = 19;
}  // namespace StoreType

// Knob flag that keeps an enumeration's menu as a plain list.
constexpr int KnobFlagPlainMenu = 0x2000000;

// One knob as the host made it; owned by the host's knob callback.
class HOSTSDK_API Knob {
public:
    // `extra`: the text of a static text knob, or the null-ended list of item texts of an
    // enumeration; both are copied.
    Knob(int type, int storeType, void* storage, const char* name, const char* label, const void* extra);

    int type() const { return type_; }
    int storeType() const { return storeType_; }
    const std::string& name() const { return name_; }
    const std::string& label() const { return label_; }
    const std::string& text() const { return text_; }
    const std::vector<std::string>& items() const { return items_; }
    int flags() const { return flags_; }
    void setFlags(int flags) { flags_ |= flags; }

    // The value of an enumeration knob's int storage; false when the knob has none.
    bool setIntValue(int value);
    bool intValue(int& value) const;

private:
    int type_;
    int storeType_;
    void* storage_;
    std::string name_;
    std::string label_;
    std::string text_;
    std::vector<std::string> items_;
    int flags_ = 0;
};

// The host's knob callback: a plug-in's knob step calls it once per knob.
class HOSTSDK_API Knob_Closure {
public:
    virtual ~Knob_Closure();

    // Returns the knob made, or null when the host made none.
    Knob* operator()(int knobType, int storeType, void* storage, const char* name, const char* label,
                     const void* extra);
    // The knob made by the last call, or null.
    Knob* lastKnob() const { return lastKnob_; }

protected:
    virtual Knob* makeKnob(int knobType, int storeType, void* storage, const char* name, const char* label,
                           const void* extra) = 0;

private:
    Knob* lastKnob_ = nullptr;
};

using Knob_Callback = Knob_Closure&;

// Sets flags on the knob made by the callback's last call.
HOSTSDK_API void SetFlags(Knob_Callback f, int flags);

}  // namespace Image
}  // namespace DD
