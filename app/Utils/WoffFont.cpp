/*
 * Converts a WOFF 1.0 file into SFNT bytes in two passes. The first pass checks every directory
 * entry against the file and sums the padded output size. The second writes the SFNT offset table
 * and one 16-byte record per table, then copies or inflates each table into place. Any
 * inconsistency returns an empty array, never partial data.
 */
#include "WoffFont.h"

#include <QList>
#include <QtEndian>

#include <algorithm>

namespace {
// The WOFF header size and the size of one directory entry: tag, offset, compressed length,
// original length and checksum.
constexpr qsizetype kHeaderSize = 44;
constexpr qsizetype kEntrySize = 20;
constexpr quint32 kSignature = 0x774F4646; // "wOFF"
// More tables than any real font has; a file that claims more is not one.
constexpr quint16 kMaxTables = 256;

quint32 u32(const char* at) {
    return qFromBigEndian<quint32>(at);
}

quint16 u16(const char* at) {
    return qFromBigEndian<quint16>(at);
}

void put32(QByteArray& out, qsizetype at, quint32 value) {
    qToBigEndian<quint32>(value, out.data() + at);
}

void put16(QByteArray& out, qsizetype at, quint16 value) {
    qToBigEndian<quint16>(value, out.data() + at);
}

// Rounds up to a multiple of four: 5 gives 8, 8 gives 8, 0 gives 0.
qsizetype padded(qsizetype size) {
    return (size + 3) & ~qsizetype(3);
}

struct Table {
    quint32 tag;
    quint32 offset;
    quint32 compLength;
    quint32 origLength;
    quint32 checksum;
};
} // namespace

bool WoffFont::isWoff(const QByteArray& data) {
    return data.size() >= kHeaderSize && u32(data.constData()) == kSignature;
}

QByteArray WoffFont::toSfnt(const QByteArray& woff) {
    if (!isWoff(woff) || woff.size() > maxFileSize)
        return {};
    const char* in = woff.constData();
    const quint32 flavor = u32(in + 4);
    const quint16 numTables = u16(in + 12);
    // The header's length field must equal the real file size, and the whole directory must fit in
    // the file before any entry is read.
    if (u32(in + 8) != quint32(woff.size()) || numTables == 0 || numTables > kMaxTables ||
        kHeaderSize + qsizetype(numTables) * kEntrySize > woff.size())
        return {};

    QList<Table> tables;
    tables.reserve(numTables);
    // The SFNT header is 12 bytes and each table record 16, so with 3 tables the first table
    // starts at 60.
    qsizetype sfntSize = 12 + qsizetype(numTables) * 16;
    for (quint16 i = 0; i < numTables; ++i) {
        const char* entry = in + kHeaderSize + qsizetype(i) * kEntrySize;
        const Table table{u32(entry), u32(entry + 4), u32(entry + 8), u32(entry + 12), u32(entry + 16)};
        // A stored table may not be larger than its unpacked form, must lie inside the file, and
        // may not unpack past maxSfntSize.
        if (table.compLength > table.origLength || qsizetype(table.offset) + table.compLength > woff.size() ||
            table.origLength > maxSfntSize)
            return {};
        sfntSize += padded(table.origLength);
        // The total is checked after each table, so an oversized file is rejected before anything
        // is allocated.
        if (sfntSize > maxSfntSize)
            return {};
        tables.append(table);
    }

    QByteArray out(sfntSize, '\0');
    // The offset table: the directory's binary-search fields follow from the table count.
    quint16 power = 1;
    quint16 log = 0;
    // power becomes the largest power of two not above the table count, and log its exponent. For
    // 10 tables: power 8, log 3, searchRange 128, rangeShift 160 - 128 = 32.
    while (power * 2 <= numTables) {
        power *= 2;
        ++log;
    }
    put32(out, 0, flavor);
    put16(out, 4, numTables);
    put16(out, 6, quint16(power * 16));
    put16(out, 8, log);
    put16(out, 10, quint16(numTables * 16 - power * 16));

    qsizetype at = 12 + qsizetype(numTables) * 16;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const Table& table = tables.at(i);
        const qsizetype record = 12 + i * 16;
        put32(out, record, table.tag);
        put32(out, record + 4, table.checksum);
        put32(out, record + 8, quint32(at));
        put32(out, record + 12, table.origLength);
        // Equal lengths mean the table is stored uncompressed.
        if (table.compLength == table.origLength) {
            std::copy_n(in + table.offset, table.origLength, out.data() + at);
        } else {
            // zlib data; qUncompress wants the unpacked size in front of it.
            QByteArray packed(4, '\0');
            qToBigEndian<quint32>(table.origLength, packed.data());
            packed.append(in + table.offset, table.compLength);
            const QByteArray unpacked = qUncompress(packed);
            // A size mismatch, including the empty result of a failed inflate, rejects the whole
            // file.
            if (unpacked.size() != qsizetype(table.origLength))
                return {};
            std::copy_n(unpacked.constData(), unpacked.size(), out.data() + at);
        }
        // The padding bytes stay zero from the initial fill of out.
        at += padded(table.origLength);
    }
    return out;
}
