/*
 * Lists the expected rows of the three decoder tables as (table, source, destination) triples, so
 * tests can compare each table against an independent list. listedRows spells out the YCbCr and
 * DXT rows. listedUnpackingRows pairs each packed source with every destination in its layout's
 * list, and allListedRows joins the two lists. Both lists are built once into function-local
 * statics and returned by reference.
 */
#pragma once

#include <ostream>
#include <utility>
#include <vector>

#include "framlith/convert/decode/UnpackingTable.h"
#include "framlith/convert/decode/YCbCr42xToRGBTable.h"
#include "framlith/convert/decode/YCoCgDXT5toRGBTable.h"
#include "framlith/flow/ConverterTable.h"

namespace testsupport {

// The rows of the three decoder tables, written out independently of them.
using TableAccessor = const Framlith::PackedToFullTable& (*)();

// table names a row's table by its accessor function pointer, so rows of one table compare equal
// on that field.
struct Row {
    TableAccessor table;
    Tolvane::FrameFormat source;
    Tolvane::FrameFormat destination;
    // Lets gtest print a row as "source to destination" in failure messages.
    friend void PrintTo(const Row& row, std::ostream* os) {
        *os << toString(row.source) << " to " << toString(row.destination);
    }
};

// Inline variables give one shared definition of each pointer across every test file that includes
// this header.
inline const TableAccessor ycbcr = Framlith::YCbCr42xToRGBTable;
inline const TableAccessor dxt = Framlith::YCoCgDXT5toRGBTable;
inline const TableAccessor unpacking = Framlith::UnpackingTable;

inline const std::vector<Row>& listedRows() {
    using F = Tolvane::FrameFormat;
    // Built on the first call and kept: 22 YCbCr rows, then 6 DXT rows.
    static const std::vector<Row> rows{
        {ycbcr, F::YUYV_422(), F::RGB_U8()},
        {ycbcr, F::YUYV_422(), F::BGR_U8()},
        {ycbcr, F::YUYV_422(), F::BGRA_U8()},
        {ycbcr, F::YUYV_422(), F::BGRA_U16()},
        {ycbcr, F::YUYV_422(), F::ARGB_U8()},
        {ycbcr, F::YUYV_422(), F::ARGB_U15plus1()},
        {ycbcr, F::YUYV_422(), F::BGRA_F32()},
        {ycbcr, F::YCbCr422_U10(), F::RGB_U8()},
        {ycbcr, F::YCbCr422_U10(), F::BGR_U8()},
        {ycbcr, F::YCbCr422_U10(), F::RGB_U16()},
        {ycbcr, F::YCbCr422_U10(), F::RGB_U15plus1()},
        {ycbcr, F::YCbCr422_U10(), F::ARGB_U8()},
        {ycbcr, F::YCbCr422_U10(), F::ARGB_U15plus1()},
        {ycbcr, F::YCbCr422_U10(), F::BGRA_U16()},
        {ycbcr, F::YCbCr422_U10(), F::BGRA_U8()},
        {ycbcr, F::YCbCr422_U10(), F::BGRA_F32()},
        {ycbcr, F::YCbCrA4224_U12(), F::BGRA_F32()},
        {ycbcr, F::YCbCr420_U8(), F::RGB_U8()},
        {ycbcr, F::YCbCr420_U8(), F::BGR_U8()},
        {ycbcr, F::YCbCr420_U8(), F::BGRA_U8()},
        {ycbcr, F::YCbCr420_U8(), F::BGRA_U16()},
        {ycbcr, F::YCbCr420_U8(), F::BGRA_F32()},

        {dxt, F::YCoCg_DXT5(), F::RGB_U8()},
        {dxt, F::YCoCg_DXT5(), F::BGR_U8()},
        {dxt, F::YCoCg_DXT5(), F::BGRA_U8()},
        {dxt, F::RGB_DXT1(), F::RGB_U8()},
        {dxt, F::RGB_DXT1(), F::BGR_U8()},
        {dxt, F::RGB_DXT1(), F::BGRA_U8()},
    };
    return rows;
}

// The unpacking table: each source with its destinations.
inline const std::vector<Row>& listedUnpackingRows() {
    // The immediately invoked lambda builds the rows once; the RGB and BGR variants of each layout
    // share one destination list.
    static const std::vector<Row> rows = [] {
        using F = Tolvane::FrameFormat;
        const std::vector<Tolvane::FrameFormat> filled{F::RGB_U8(), F::BGR_U8(), F::RGB_U10(), F::BGR_U10(),
                                              F::RGB_U16(), F::RGBA_U8(), F::BGRA_U8(), F::BGRA_U16(),
                                              F::BGRA_F32(), F::ARGB_U8(), F::ARGB_U15plus1()};
        const std::vector<Tolvane::FrameFormat> packed{F::RGB_U8(), F::BGR_U8(), F::RGB_U12(), F::BGR_U12(),
                                              F::RGBA_U8(), F::BGRA_U8(), F::BGRA_U16(), F::BGRA_F32(),
                                              F::ARGB_U8(), F::ARGB_U15plus1()};
        const std::vector<Tolvane::FrameFormat> smpte{F::RGB_U8(), F::BGR_U8(), F::RGB_U12(), F::BGR_U12(),
                                             F::RGB_U16(), F::BGRA_U8(), F::BGRA_U16(), F::BGRA_F32(),
                                             F::ARGB_U8(), F::ARGB_U15plus1()};
        // Rows come out source by source in this order, each over its list in order: 22 filled, 20
        // packed and 20 SMPTE rows.
        const std::vector<std::pair<Tolvane::FrameFormat, const std::vector<Tolvane::FrameFormat>*>> sources{
            {F::RGB_DPX_FILLED(), &filled}, {F::BGR_DPX_FILLED(), &filled},
            {F::RGB_DPX_PACKED(), &packed}, {F::BGR_DPX_PACKED(), &packed},
            {F::RGB_SMPTE_2110(), &smpte},  {F::BGR_SMPTE_2110(), &smpte},
        };
        std::vector<Row> all;
        for (const auto& [source, destinations] : sources) {
            for (const Tolvane::FrameFormat& destination : *destinations) {
                all.push_back({unpacking, source, destination});
            }
        }
        return all;
    }();
    return rows;
}

inline std::vector<Row> allListedRows() {
    // Returns a fresh copy on each call, holding the 28 listed rows followed by the 62 unpacking
    // rows, so callers may change it.
    std::vector<Row> all = listedRows();
    const std::vector<Row>& more = listedUnpackingRows();
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

}  // namespace testsupport
