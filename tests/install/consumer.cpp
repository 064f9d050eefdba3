#include <iostream>

#include <framlith/encoder/Encoder.h>

// Plans a conversion through the installed library.
int main() {
    using Tolvane::FrameFormat;
    const auto steps = Framlith::Encoder::choosePath(FrameFormat::BGRA_U8(), FrameFormat::BGRA_F32());
    std::cout << "Framlith " << Framlith::libraryVersion() << ": " << steps.size() << " step(s)\n";
    return steps.empty() ? 1 : 0;
}
