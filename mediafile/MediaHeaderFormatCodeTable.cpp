#include "framlith/mediafile/MediaHeaderFormatCodeTable.h"

#include "framlith/mediafile/MediaHeaderFormatTable.h"

namespace Framlith {

namespace {

using Tolvane::FrameFormat;

// Every code the reader names is written for its format; the reader's table is itself a
// function-local static, so it is built before it is read here.
MediaHeaderFormatCodes buildTable() {
    MediaHeaderFormatCodes table;
    for (const auto& [code, format] : mediaHeaderFormatTable())
        table.emplace(format, code);
    table.emplace(FrameFormat::RGB_DXT1(), 0x83F0);  // written, but the reader refuses it
    return table;
}

}  // namespace

const MediaHeaderFormatCodes& mediaHeaderFormatCodeTable() {
    static const MediaHeaderFormatCodes table = buildTable();
    return table;
}

}  // namespace Framlith
