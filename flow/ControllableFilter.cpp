#include "framlith/flow/ControllableFilter.h"

// Gives each enumerator's name, or the raw number for any other value, such as "Unknown State 7".
std::string toString(State state) {
    switch (state) {
    case State::Idle:
        return "Idle";
    case State::Active:
        return "Active";
    }
    return "Unknown State " + std::to_string(static_cast<std::uint32_t>(state));
}
