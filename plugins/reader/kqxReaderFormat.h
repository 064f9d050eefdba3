#pragma once

#include "sdk/ReaderFormat.h"

// The reader's format knobs: one text knob with the reader's and the library's versions.
class kqxReaderFormat : public DD::Image::ReaderFormat {
public:
    ~kqxReaderFormat() override;

    void knobs(DD::Image::Knob_Callback f) override;
    void append(DD::Image::Hash& hash) override;
};
