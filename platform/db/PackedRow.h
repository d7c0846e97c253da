#pragma once
// PackedRow: the values of one record in one allocation, as a dataset keeps its rows. Numbers, dates
// and exact decimals take 8 bytes and a type byte each; texts are kept in UTF-8 and bytes as they are,
// in the same block. A million rows of ten columns take a third of what a vector of QVariants does.
// A row is never changed in place: an edit packs a new one.
#include <QByteArrayView>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <memory>

namespace platform::db {

class PackedRow;

struct PackedRowDeleter {
    void operator()(PackedRow* row) const;
};
using PackedRowPtr = std::unique_ptr<PackedRow, PackedRowDeleter>;

class PackedRow {
public:
    static PackedRowPtr Pack(const QVector<QVariant>& values);

    int Count() const { return count_; }
    QVariant Value(int index) const;  // an invalid QVariant for NULL or an index out of range
    bool IsNull(int index) const;
    // The UTF-8 bytes of a text value, as the row keeps them; false for a value that is no text.
    bool Utf8(int index, QByteArrayView& bytes) const;
    QVector<QVariant> Unpack() const;

private:
    friend struct PackedRowDeleter;
    PackedRow() = default;
    static void Free(PackedRow* row);
    const std::uint8_t* Tags() const { return reinterpret_cast<const std::uint8_t*>(this + 1); }
    const std::uint64_t* Slots() const;
    const char* Data() const { return reinterpret_cast<const char*>(Slots() + count_); }

    std::uint16_t count_ = 0;
    std::uint16_t others_ = 0;  // values kept as heap QVariants (types without a packed form)
};

}  // namespace platform::db
