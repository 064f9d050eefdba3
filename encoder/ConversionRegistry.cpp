/*
 * Builds the fixed table of format conversions that Encoder looks up. rows() lists each supported
 * (source, destination) pair with the filters to chain. stepsOf turns a row into (produced format,
 * filter factory) steps. ConversionPathTable fills a map keyed by (destination, source) on its
 * first call and returns that same map on every later call. A row's last filter produces the
 * destination, and every earlier step names the intermediate format it produces, so each factory
 * is later called with the format its filter must output.
 */
#include "framlith/encoder/ConversionRegistry.h"

#include "framlith/encoder/Filters.h"
#include "framlith/flow/ConvertBitDepth.h"

namespace Framlith {

namespace {

using Tolvane::FrameFormat;

// A step before the last one of a row: its filter and the format it produces.
struct Via {
    // Called later with `produces` to make this step's filter.
    FilterFactory filter;
    // The next step, or the row's `last` filter, takes frames in this format.
    FrameFormat produces;
};

// One supported conversion. `via` is empty when a single filter goes straight from source to
// destination, as in most rows, and holds one or two steps otherwise.
struct Row {
    // Together with destination, this forms the key the row is stored under.
    FrameFormat source;
    FrameFormat destination;
    // In chain order: the first step takes source frames.
    std::vector<Via> via;
    FilterFactory last;  // produces the destination
};

// Flattens a row into the step list the registry stores. Each via step keeps its own format, and
// the last filter is paired with the row's destination. For {RGB_SMPTE_2110, BGR_U8, {{toFull,
// RGB_U12}, {bitDepth, RGB_U8}}, colourspace} this gives (RGB_U12, toFull), (RGB_U8, bitDepth),
// (BGR_U8, colourspace).
std::vector<ConversionStep> stepsOf(const Row& row) {
    std::vector<ConversionStep> steps;
    for (const Via& step : row.via)
        steps.emplace_back(step.produces, step.filter);
    // Always appended, so no row yields an empty step list.
    steps.emplace_back(row.destination, row.last);
    return steps;
}

// Lists every direct conversion, grouped by source. Rows with intermediate steps cover pairs that
// no single row handles. 8-bit RGB, BGR or RGBA reach BGRA_F32 by first reordering to BGRA_U8, and
// of the 8-bit formats only BGRA_U8 has a direct bitDepth row to BGRA_F32. 16-bit and float
// sources reach YCoCg_DXT5 by first dropping to 8 bits. SMPTE 2110 and packed DPX frames unpack to
// 12-bit or 8-bit full frames before a second filter. The bit-depth table has entries for these
// reductions, such as U12 to U8, U16 to U8 and F32 to U8.
std::vector<Row> rows() {
    using F = FrameFormat;
    // Named once here so each row reads as source, destination, steps, last filter.
    const F RGB_U8 = F::RGB_U8(), BGR_U8 = F::BGR_U8(), RGBA_U8 = F::RGBA_U8(), BGRA_U8 = F::BGRA_U8();
    const F ARGB_U8 = F::ARGB_U8(), RGB_U10 = F::RGB_U10(), RGB_U12 = F::RGB_U12(), BGR_U12 = F::BGR_U12();
    const F RGB_U15plus1 = F::RGB_U15plus1(), ARGB_U15plus1 = F::ARGB_U15plus1();
    const F RGB_U16 = F::RGB_U16(), BGR_U16 = F::BGR_U16(), BGRA_U16 = F::BGRA_U16();
    const F BGR_F32 = F::BGR_F32(), BGRA_F32 = F::BGRA_F32();
    const F BGR_DPX_FILLED = F::BGR_DPX_FILLED(), RGB_DPX_FILLED = F::RGB_DPX_FILLED();
    const F BGR_DPX_PACKED = F::BGR_DPX_PACKED(), RGB_DPX_PACKED = F::RGB_DPX_PACKED();
    const F BGR_SMPTE_2110 = F::BGR_SMPTE_2110(), RGB_SMPTE_2110 = F::RGB_SMPTE_2110();
    const F YUYV_422 = F::YUYV_422(), YCbCr422_U10 = F::YCbCr422_U10(), YCbCr420_U8 = F::YCbCr420_U8();
    // RGB_DXT1 appears only as a destination, reached through RGBA_U8 with the same toDxt factory
    // that makes YCoCg_DXT5.
    const F YCbCrA4224_U12 = F::YCbCrA4224_U12(), YCoCg_DXT5 = F::YCoCg_DXT5(), RGB_DXT1 = F::RGB_DXT1();

    // Stored as FilterFactory values so the brace-initialised rows below can hold them. One
    // factory serves many rows, and the format it is handed decides what the new filter produces.
    const FilterFactory colourspace = ConvertColourspace::create;
    const FilterFactory bitDepth = ConvertBitDepth::create;
    const FilterFactory toPacked = ConvertToPackedFrame::create;
    const FilterFactory toFull = ConvertToFullFrame::create;
    const FilterFactory toYCbCr = ConvertRGBtoYCbCr42x::create;
    const FilterFactory fromYCbCr = ConvertYCbCr42xToRGB::create;
    const FilterFactory toDxt = ConvertRGBtoYCoCgDXT5::create;
    // Reading a row: {BGRA_F32, BGR_U8, {{bitDepth, BGRA_U8}}, colourspace} means a bitDepth
    // filter makes BGRA_U8 from BGRA_F32, then a colourspace filter makes BGR_U8 from that.
    const FilterFactory fromDxt = ConvertYCoCgDXT5toRGB::create;

    // source, destination, {filter to the format it produces, ...}, last filter
    // clang-format off
    return {
        {RGB_U8, BGR_U8,         {}, colourspace},
        {RGB_U8, RGBA_U8,        {}, colourspace},
        {RGB_U8, BGRA_U8,        {}, colourspace},
        {RGB_U8, BGR_DPX_FILLED, {}, toPacked},
        {RGB_U8, RGB_DPX_FILLED, {}, toPacked},
        {RGB_U8, BGR_SMPTE_2110, {}, toPacked},
        {RGB_U8, RGB_SMPTE_2110, {}, toPacked},
        {RGB_U8, YUYV_422,       {}, toYCbCr},
        {RGB_U8, YCbCr420_U8,    {}, toYCbCr},
        {RGB_U8, YCoCg_DXT5,     {}, toDxt},
        {RGB_U8, BGRA_F32,       {{colourspace, BGRA_U8}}, bitDepth},
        {RGB_U8, RGB_DXT1,       {{colourspace, RGBA_U8}}, toDxt},

        {RGB_U10, RGB_DPX_FILLED, {}, toPacked},

        {RGB_U12, RGB_SMPTE_2110, {}, toPacked},

        {RGB_U15plus1, YCbCr422_U10, {}, toYCbCr},

        {BGR_U8, RGB_U8,         {}, colourspace},
        {BGR_U8, BGRA_U8,        {}, colourspace},
        {BGR_U8, RGBA_U8,        {}, colourspace},
        {BGR_U8, BGR_DPX_FILLED, {}, toPacked},
        {BGR_U8, RGB_DPX_FILLED, {}, toPacked},
        {BGR_U8, BGR_SMPTE_2110, {}, toPacked},
        {BGR_U8, RGB_SMPTE_2110, {}, toPacked},
        {BGR_U8, YUYV_422,       {}, toYCbCr},
        {BGR_U8, YCbCr420_U8,    {}, toYCbCr},
        {BGR_U8, YCoCg_DXT5,     {}, toDxt},
        {BGR_U8, BGRA_F32,       {{colourspace, BGRA_U8}}, bitDepth},
        {BGR_U8, RGB_DXT1,       {{colourspace, RGBA_U8}}, toDxt},

        {BGR_U16, YUYV_422,       {}, toYCbCr},
        {BGR_U16, YCbCr422_U10,   {}, toYCbCr},
        {BGR_U16, YCbCr420_U8,    {}, toYCbCr},
        {BGR_U16, BGR_DPX_FILLED, {}, toPacked},
        {BGR_U16, RGB_DPX_FILLED, {}, toPacked},
        {BGR_U16, BGR_SMPTE_2110, {}, toPacked},
        {BGR_U16, RGB_SMPTE_2110, {}, toPacked},
        {BGR_U16, YCoCg_DXT5,     {{bitDepth, BGR_U8}}, toDxt},

        {BGR_F32, BGRA_F32,       {}, colourspace},
        {BGR_F32, BGR_DPX_FILLED, {}, toPacked},
        {BGR_F32, RGB_DPX_FILLED, {}, toPacked},
        {BGR_F32, BGR_SMPTE_2110, {}, toPacked},
        {BGR_F32, RGB_SMPTE_2110, {}, toPacked},
        {BGR_F32, YUYV_422,       {}, toYCbCr},
        {BGR_F32, YCbCr422_U10,   {}, toYCbCr},
        {BGR_F32, YCbCr420_U8,    {}, toYCbCr},
        {BGR_F32, YCoCg_DXT5,     {{bitDepth, BGR_U8}}, toDxt},

        {RGBA_U8, BGR_U8,     {}, colourspace},
        {RGBA_U8, RGB_U8,     {}, colourspace},
        {RGBA_U8, BGRA_U8,    {}, colourspace},
        {RGBA_U8, YCoCg_DXT5, {}, toDxt},
        {RGBA_U8, BGRA_F32,   {{colourspace, BGRA_U8}}, bitDepth},

        {BGRA_U8, RGB_U8,         {}, colourspace},
        {BGRA_U8, BGR_U8,         {}, colourspace},
        {BGRA_U8, RGBA_U8,        {}, colourspace},
        {BGRA_U8, BGRA_F32,       {}, bitDepth},
        {BGRA_U8, BGR_DPX_FILLED, {}, toPacked},
        {BGRA_U8, RGB_DPX_FILLED, {}, toPacked},
        {BGRA_U8, BGR_SMPTE_2110, {}, toPacked},
        {BGRA_U8, RGB_SMPTE_2110, {}, toPacked},
        {BGRA_U8, YUYV_422,       {}, toYCbCr},
        {BGRA_U8, YCbCr422_U10,   {}, toYCbCr},
        {BGRA_U8, YCbCr420_U8,    {}, toYCbCr},
        {BGRA_U8, YCoCg_DXT5,     {}, toDxt},

        {BGRA_U16, BGR_DPX_FILLED, {}, toPacked},
        {BGRA_U16, RGB_DPX_FILLED, {}, toPacked},
        {BGRA_U16, BGR_SMPTE_2110, {}, toPacked},
        {BGRA_U16, RGB_SMPTE_2110, {}, toPacked},
        {BGRA_U16, YUYV_422,       {}, toYCbCr},
        {BGRA_U16, YCbCr422_U10,   {}, toYCbCr},
        {BGRA_U16, YCbCr420_U8,    {}, toYCbCr},
        {BGRA_U16, YCoCg_DXT5,     {{bitDepth, BGRA_U8}}, toDxt},

        {BGRA_F32, BGRA_U8,        {}, bitDepth},
        {BGRA_F32, BGR_DPX_FILLED, {}, toPacked},
        {BGRA_F32, RGB_DPX_FILLED, {}, toPacked},
        {BGRA_F32, BGR_SMPTE_2110, {}, toPacked},
        {BGRA_F32, RGB_SMPTE_2110, {}, toPacked},
        {BGRA_F32, YUYV_422,       {}, toYCbCr},
        {BGRA_F32, YCbCr422_U10,   {}, toYCbCr},
        {BGRA_F32, YCbCrA4224_U12, {}, toYCbCr},
        {BGRA_F32, YCbCr420_U8,    {}, toYCbCr},
        {BGRA_F32, BGR_U8,         {{bitDepth, BGRA_U8}}, colourspace},
        {BGRA_F32, RGB_U8,         {{bitDepth, BGRA_U8}}, colourspace},
        {BGRA_F32, RGBA_U8,        {{bitDepth, BGRA_U8}}, colourspace},
        {BGRA_F32, YCoCg_DXT5,     {{bitDepth, BGRA_U8}}, toDxt},

        {ARGB_U8, BGR_DPX_FILLED, {}, toPacked},
        {ARGB_U8, RGB_DPX_FILLED, {}, toPacked},
        {ARGB_U8, BGR_SMPTE_2110, {}, toPacked},
        {ARGB_U8, RGB_SMPTE_2110, {}, toPacked},
        {ARGB_U8, YUYV_422,       {}, toYCbCr},
        {ARGB_U8, YCbCr422_U10,   {}, toYCbCr},

        {ARGB_U15plus1, BGR_DPX_FILLED, {}, toPacked},
        {ARGB_U15plus1, RGB_DPX_FILLED, {}, toPacked},
        {ARGB_U15plus1, BGR_SMPTE_2110, {}, toPacked},
        {ARGB_U15plus1, RGB_SMPTE_2110, {}, toPacked},
        {ARGB_U15plus1, YUYV_422,       {}, toYCbCr},
        {ARGB_U15plus1, YCbCr422_U10,   {}, toYCbCr},

        {BGR_DPX_FILLED, BGR_U8,        {}, toFull},
        {BGR_DPX_FILLED, RGB_U16,       {}, toFull},
        {BGR_DPX_FILLED, BGRA_U8,       {}, toFull},
        {BGR_DPX_FILLED, BGRA_U16,      {}, toFull},
        {BGR_DPX_FILLED, BGRA_F32,      {}, toFull},
        {BGR_DPX_FILLED, ARGB_U8,       {}, toFull},
        {BGR_DPX_FILLED, ARGB_U15plus1, {}, toFull},

        {RGB_DPX_FILLED, BGR_U8,        {}, toFull},
        {RGB_DPX_FILLED, RGB_U16,       {}, toFull},
        {RGB_DPX_FILLED, BGRA_U8,       {}, toFull},
        {RGB_DPX_FILLED, BGRA_U16,      {}, toFull},
        {RGB_DPX_FILLED, BGRA_F32,      {}, toFull},
        {RGB_DPX_FILLED, ARGB_U8,       {}, toFull},
        {RGB_DPX_FILLED, ARGB_U15plus1, {}, toFull},

        {BGR_SMPTE_2110, RGB_U16,        {}, toFull},
        {BGR_SMPTE_2110, BGRA_U8,        {}, toFull},
        {BGR_SMPTE_2110, BGRA_U16,       {}, toFull},
        {BGR_SMPTE_2110, BGRA_F32,       {}, toFull},
        {BGR_SMPTE_2110, ARGB_U8,        {}, toFull},
        {BGR_SMPTE_2110, ARGB_U15plus1,  {}, toFull},
        {BGR_SMPTE_2110, BGR_U8,         {{toFull, BGR_U12}}, bitDepth},
        {BGR_SMPTE_2110, RGB_SMPTE_2110, {{toFull, BGR_U12}}, toPacked},

        {RGB_SMPTE_2110, RGB_U12,        {}, toFull},
        {RGB_SMPTE_2110, BGR_U12,        {}, toFull},
        {RGB_SMPTE_2110, RGB_U16,        {}, toFull},
        {RGB_SMPTE_2110, BGRA_U8,        {}, toFull},
        {RGB_SMPTE_2110, BGRA_U16,       {}, toFull},
        {RGB_SMPTE_2110, BGRA_F32,       {}, toFull},
        {RGB_SMPTE_2110, ARGB_U8,        {}, toFull},
        {RGB_SMPTE_2110, ARGB_U15plus1,  {}, toFull},
        {RGB_SMPTE_2110, RGB_U8,         {{toFull, RGB_U12}}, bitDepth},
        {RGB_SMPTE_2110, BGR_U8,         {{toFull, RGB_U12}, {bitDepth, RGB_U8}}, colourspace},
        {RGB_SMPTE_2110, BGR_SMPTE_2110, {{toFull, RGB_U12}}, toPacked},
        {RGB_SMPTE_2110, YCbCr422_U10,   {{toFull, RGB_U12}, {bitDepth, RGB_U15plus1}}, toYCbCr},

        // The decoder has no RGBA output: decode to BGRA, then reorder.
        {YUYV_422, RGB_U8,        {}, fromYCbCr},
        {YUYV_422, BGR_U8,        {}, fromYCbCr},
        {YUYV_422, RGBA_U8,       {{fromYCbCr, BGRA_U8}}, colourspace},
        {YUYV_422, BGRA_U8,       {}, fromYCbCr},
        {YUYV_422, BGRA_U16,      {}, fromYCbCr},
        {YUYV_422, BGRA_F32,      {}, fromYCbCr},
        {YUYV_422, ARGB_U8,       {}, fromYCbCr},
        {YUYV_422, ARGB_U15plus1, {}, fromYCbCr},

        {YCbCr422_U10, BGR_U8,        {}, fromYCbCr},
        {YCbCr422_U10, RGB_U8,        {}, fromYCbCr},
        {YCbCr422_U10, RGB_U16,       {}, fromYCbCr},
        {YCbCr422_U10, BGRA_U8,       {}, fromYCbCr},
        {YCbCr422_U10, RGBA_U8,       {{fromYCbCr, BGRA_U8}}, colourspace},
        {YCbCr422_U10, BGRA_U16,      {}, fromYCbCr},
        {YCbCr422_U10, BGRA_F32,      {}, fromYCbCr},
        {YCbCr422_U10, ARGB_U8,       {}, fromYCbCr},
        {YCbCr422_U10, ARGB_U15plus1, {}, fromYCbCr},

        {YCbCrA4224_U12, BGRA_F32, {}, fromYCbCr},

        {YCbCr420_U8, RGB_U8,   {}, fromYCbCr},
        {YCbCr420_U8, BGR_U8,   {}, fromYCbCr},
        {YCbCr420_U8, BGRA_U8,  {}, fromYCbCr},
        {YCbCr420_U8, BGRA_U16, {}, fromYCbCr},
        {YCbCr420_U8, BGRA_F32, {}, fromYCbCr},

        {YCoCg_DXT5, RGB_U8,   {}, fromDxt},
        {YCoCg_DXT5, BGR_U8,   {}, fromDxt},
        {YCoCg_DXT5, BGRA_U8,  {}, fromDxt},
        {YCoCg_DXT5, BGRA_F32, {{fromDxt, BGRA_U8}}, bitDepth},

        {BGR_DPX_PACKED, BGRA_U8,        {}, toFull},
        {BGR_DPX_PACKED, RGBA_U8,        {}, toFull},
        {BGR_DPX_PACKED, BGR_U8,         {{toFull, BGRA_U8}}, colourspace},
        {BGR_DPX_PACKED, RGB_U8,         {{toFull, RGBA_U8}}, colourspace},
        {BGR_DPX_PACKED, BGR_SMPTE_2110, {{toFull, BGR_U12}}, toPacked},

        {RGB_DPX_PACKED, RGB_U12,        {}, toFull},
        {RGB_DPX_PACKED, BGR_U12,        {}, toFull},
        {RGB_DPX_PACKED, BGRA_U8,        {}, toFull},
        {RGB_DPX_PACKED, RGBA_U8,        {}, toFull},
        {RGB_DPX_PACKED, RGB_U8,         {{toFull, RGBA_U8}}, colourspace},
        {RGB_DPX_PACKED, BGR_U8,         {{toFull, RGBA_U8}}, colourspace},
        {RGB_DPX_PACKED, RGB_SMPTE_2110, {{toFull, RGB_U12}}, toPacked},
    };
    // clang-format on
}

}  // namespace

// Returns the one map built on the first call. C++ runs a function-local static's initialisation
// exactly once, and concurrent first callers wait for it to finish.
const ConversionPathMap& ConversionPathTable() {
    // The lambda runs only as part of that one-time initialisation.
    static const ConversionPathMap table = [] {
        ConversionPathMap paths;
        // rows() builds its whole vector here once; only the flattened steps are kept.
        for (const Row& row : rows())
            paths.emplace(Tolvane::FrameFormatPair(row.destination, row.source), stepsOf(row));
        return paths;
    }();
    return table;
}

}  // namespace Framlith
