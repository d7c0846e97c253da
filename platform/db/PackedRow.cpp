/*
 * Packs a list of QVariants into one malloc'd block laid out as a header, one tag byte per value,
 * 8-byte slots aligned to 8, then a data area holding text and byte contents. Pack sizes the data
 * area in a first pass, then writes each tag and slot. Value, Utf8 and Unpack read the slots back
 * by tag. Values with no packed form are copied to heap QVariants whose addresses sit in slots,
 * and Free deletes them before releasing the block, so a row must be released through
 * PackedRowDeleter.
 */
#include "platform/db/PackedRow.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/core/Bcd.h"
#include "platform/core/CodePage.h"

namespace platform::db {

namespace {

// Each value gets one of these tags. A tag from kBcd0 up encodes an exact decimal with its scale
// added, so scale 2 is tag 18.
enum Tag : std::uint8_t {
    kNull,
    kInt,
    kDouble,
    kFalse,
    kTrue,
    kString,     // UTF-8 in the data area: offset and length in the slot
    kBytes,      // bytes in the data area
    kOther,      // a QVariant on the heap: its address in the slot
    kBcd0 = 16,  // kBcd0 + scale: the units in the slot
};

// A text holding half a surrogate pair (a byte the client could not decode, kept as a character of
// its own) has no UTF-8 form: it is kept as it is.
bool HasLoneSurrogate(const QString& text)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    // A quick pass looks for any surrogate unit (0xD800 to 0xDFFF), so texts without one skip the
    // pairing scan.
    bool any = false;
    for (qsizetype i = 0; i < n; ++i)
        any |= (p[i] & 0xF800) == 0xD800;
    if (!any)
        return false;
    // A high surrogate followed by a low one is a valid pair, and both units are skipped. Any
    // other surrogate is lone, so D83D DE00 gives false and DE00 alone gives true.
    for (qsizetype i = 0; i < n; ++i) {
        if ((p[i] & 0xFC00) == 0xD800 && i + 1 < n && (p[i + 1] & 0xFC00) == 0xDC00)
            ++i;
        else if ((p[i] & 0xF800) == 0xD800)
            return true;
    }
    return false;
}

// Header plus one tag byte per value, rounded up to a multiple of 8 so the slots are aligned. With
// a 4-byte header and 3 values, 7 rounds up to 8.
size_t SlotsOffset(int count) { return (sizeof(PackedRow) + size_t(count) + 7) & ~size_t(7); }

// Offset goes in the high 32 bits and length in the low 32, so offset 5 and length 3 give
// 0x0000000500000003. Readers split it with >> 32 and & 0xFFFFFFFF.
std::uint64_t Span(size_t offset, size_t length) { return (std::uint64_t(offset) << 32) | std::uint64_t(length); }

}  // namespace

const std::uint64_t* PackedRow::Slots() const
{
    return reinterpret_cast<const std::uint64_t*>(reinterpret_cast<const char*>(this) + SlotsOffset(count_));
}

void PackedRowDeleter::operator()(PackedRow* row) const { PackedRow::Free(row); }

void PackedRow::Free(PackedRow* row)
{
    if (!row)
        return;
    // others_ lets rows without heap values skip the tag scan.
    if (row->others_ > 0)
        for (int i = 0; i < row->count_; ++i)
            if (row->Tags()[i] == kOther)
                delete reinterpret_cast<QVariant*>(row->Slots()[i]);
    // The block came from malloc with placement new, so the destructor and std::free are called in
    // place of delete.
    row->~PackedRow();
    std::free(row);
}

PackedRowPtr PackedRow::Pack(const QVector<QVariant>& values)
{
    const int count = int(values.size());
    // Texts are turned into UTF-8 once, then copied into the block.
    QVarLengthArray<QByteArray, 8> texts;
    QVarLengthArray<bool, 8> asText;  // per text value: kept as UTF-8
    // The first pass sums the bytes of all texts and byte arrays, so a single allocation holds
    // everything. Each non-null text is converted once here, and the result is reused below.
    size_t dataSize = 0;
    for (const QVariant& v : values) {
        const int type = v.typeId();
        if (type == QMetaType::QString && !v.isNull()) {
            const QString& s = *static_cast<const QString*>(v.constData());
            asText.append(!HasLoneSurrogate(s));
            // A text with a lone surrogate gets an empty placeholder so texts and asText stay
            // indexed alike. It adds nothing to the data area.
            texts.append(asText.last() ? s.toUtf8() : QByteArray());
            dataSize += size_t(texts.last().size());
        } else if (type == QMetaType::QByteArray && !v.isNull()) {
            dataSize += size_t(v.toByteArray().size());
        }
    }
    const size_t slotsAt = SlotsOffset(count);
    void* memory = std::malloc(slotsAt + size_t(count) * 8 + dataSize);
    if (!memory)
        throw std::bad_alloc();
    auto* row = new (memory) PackedRow;
    row->count_ = std::uint16_t(count);
    auto* tags = reinterpret_cast<std::uint8_t*>(row + 1);
    auto* slot = reinterpret_cast<std::uint64_t*>(static_cast<char*>(memory) + slotsAt);
    char* data = reinterpret_cast<char*>(slot + count);
    size_t used = 0;
    int text = 0;
    PackedRowPtr result(row);
    for (int i = 0; i < count; ++i) {
        const QVariant& v = values.at(i);
        const int type = v.typeId();
        std::uint8_t tag = kNull;
        std::uint64_t bits = 0;
        if (!v.isValid() || v.isNull()) {
            tag = kNull;
        } else if (type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::UInt ||
                   type == QMetaType::Short || type == QMetaType::UShort) {
            tag = kInt;
            const qint64 x = v.toLongLong();
            std::memcpy(&bits, &x, 8);
        } else if (type == QMetaType::Double || type == QMetaType::Float) {
            tag = kDouble;
            const double d = v.toDouble();
            std::memcpy(&bits, &d, 8);
        } else if (type == QMetaType::Bool) {
            tag = v.toBool() ? kTrue : kFalse;
        } else if (type == QMetaType::QString && asText[text++]) {
            const QByteArray& utf8 = texts[text - 1];
            std::memcpy(data + used, utf8.constData(), size_t(utf8.size()));
            tag = kString;
            bits = Span(used, size_t(utf8.size()));
            used += size_t(utf8.size());
        } else if (type == QMetaType::QByteArray) {
            const QByteArray bytes = v.toByteArray();
            std::memcpy(data + used, bytes.constData(), size_t(bytes.size()));
            tag = kBytes;
            bits = Span(used, size_t(bytes.size()));
            used += size_t(bytes.size());
        } else if (type == qMetaTypeId<TBcd>()) {
            const TBcd bcd = v.value<TBcd>();
            // The tag carries the scale and the slot the 64-bit units.
            tag = std::uint8_t(kBcd0 + bcd.Scale());
            const qint64 units = bcd.Units();
            std::memcpy(&bits, &units, 8);
        } else {
            tag = kOther;
            // Any other type, including texts with lone surrogates, is copied to the heap and
            // counted in others_ so Free deletes it.
            bits = reinterpret_cast<std::uintptr_t>(new QVariant(v));
            ++row->others_;
        }
        tags[i] = tag;
        slot[i] = bits;
    }
    return result;
}

// An index out of range counts as null, matching the invalid QVariant that Value returns.
bool PackedRow::IsNull(int index) const { return index < 0 || index >= count_ || Tags()[index] == kNull; }

QVariant PackedRow::Value(int index) const
{
    if (index < 0 || index >= count_)
        return QVariant();
    const std::uint8_t tag = Tags()[index];
    const std::uint64_t bits = Slots()[index];
    switch (tag) {
    case kNull:
        return QVariant();
    case kInt: {
        qint64 x;
        std::memcpy(&x, &bits, 8);
        return qlonglong(x);
    }
    case kDouble: {
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    case kFalse:
        return false;
    case kTrue:
        return true;
    case kString:
        // Texts are decoded from their UTF-8 span in the data area, which starts just past the
        // last slot.
        return DecodeUtf8(QByteArrayView(Data() + (bits >> 32), qsizetype(bits & 0xFFFFFFFFu)));
    case kBytes:
        return QByteArray(Data() + (bits >> 32), qsizetype(bits & 0xFFFFFFFFu));
    case kOther:
        return *reinterpret_cast<const QVariant*>(bits);
    // Every tag from kBcd0 up lands here, and subtracting kBcd0 restores the scale.
    default: {
        qint64 units;
        std::memcpy(&units, &bits, 8);
        return QVariant::fromValue(TBcd(units, tag - kBcd0));
    }
    }
}

bool PackedRow::Utf8(int index, QByteArrayView& bytes) const
{
    // Only kString qualifies, so a text kept as a heap QVariant returns false. The view points
    // into the row's block and is valid only while the row lives.
    if (index < 0 || index >= count_ || Tags()[index] != kString)
        return false;
    const std::uint64_t bits = Slots()[index];
    bytes = QByteArrayView(Data() + (bits >> 32), qsizetype(bits & 0xFFFFFFFFu));
    return true;
}

QVector<QVariant> PackedRow::Unpack() const
{
    // Each value goes through Value, so heap values are copied out and the row is left unchanged.
    QVector<QVariant> values(count_);
    for (int i = 0; i < count_; ++i)
        values[i] = Value(i);
    return values;
}

}  // namespace platform::db
