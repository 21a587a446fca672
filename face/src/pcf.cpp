// The PCF writer: little-endian words and a table of contents filled in as
// each table is written.
#include "pcf.h"

#include <utility>

namespace tarnwell::face::detail {

PcfWriter::PcfWriter(std::size_t tables, std::size_t expectedSize) : tables_(tables)
{
    data_.reserve(expectedSize);
    bytes("\1fcp");
    i32(static_cast<long long>(tables));
    toc_ = data_.size();
    reserveBytes(tables * 16, '\0'); // type, format, size, offset of each
}

void PcfWriter::i16(int v)
{
    u8(static_cast<unsigned>(v));
    u8(static_cast<unsigned>(v) >> 8);
}

void PcfWriter::i32(long long v)
{
    for (int shift = 0; shift < 32; shift += 8) {
        u8(static_cast<unsigned>(static_cast<unsigned long long>(v) >> shift));
    }
}

std::size_t PcfWriter::reserveBytes(std::size_t n, char fill)
{
    const std::size_t start = data_.size();
    data_.append(n, fill);
    return start;
}

void PcfWriter::align()
{
    while (data_.size() % 4 != 0) {
        u8(0);
    }
}

void PcfWriter::metric(int width, int ascent, int descent)
{
    i16(0);     // left side bearing
    i16(width); // right side bearing
    i16(width); // advance
    i16(ascent);
    i16(descent);
    i16(0); // attributes
}

void PcfWriter::record(PcfTable type, std::size_t start)
{
    if (written_ >= tables_) {
        return; // more tables than the header announced: not listed
    }
    const std::size_t entry = toc_ + 16 * written_++;
    patch32(entry, static_cast<unsigned>(type));
    patch32(entry + 4, 0);
    patch32(entry + 8, data_.size() - start);
    patch32(entry + 12, start);
}

void PcfWriter::patch32(std::size_t at, unsigned long long v)
{
    for (std::size_t k = 0; k < 4; ++k) {
        data_[at + k] = static_cast<char>(v >> (8 * k));
    }
}

} // namespace tarnwell::face::detail
