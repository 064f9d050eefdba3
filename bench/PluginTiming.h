#pragma once

namespace framlithbench {

// Prints, per output codec, the wall time of the whole writer plug-in for one RGBA float picture
// of `width` x `height` and of the whole reader plug-in for the file it wrote (open, decode,
// every row served from `threads` host threads), each with a fresh memory pool (the first frame)
// and with a warm one; medians of `rounds`. Beside them, the time of reading the file and copying
// one float frame, and the reader's warm and first times as multiples of that and of its warm time.
void printPluginTimes(int width, int height, int rounds, int threads);

}  // namespace framlithbench
