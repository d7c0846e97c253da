#pragma once
// Types shared by the database layer: field types, dataset states, provider flags and the errors.
#include <QString>

#include "platform/core/Exceptions.h"

enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftFMTBcd,
    ftDate,
    ftTime,
    ftDateTime,
    ftTimeStamp,
    ftBlob,
    ftMemo,
    ftWideString,
    ftWideMemo,
    ftGraphic,
    ftBytes,
};

// The values match the VCL states the library tests numerically (edit 2, insert 3, set key 4).
enum TDataSetState { dsInactive = 0, dsBrowse = 1, dsEdit = 2, dsInsert = 3, dsSetKey = 4 };

enum TProviderFlag : unsigned { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };
using TProviderFlags = unsigned;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

namespace platform::db {

// How values are held in records and handed to drivers, by field type:
// strings and memos QString; integer types qlonglong; Boolean bool; float and currency double;
// BCD and FMTBcd platform::TBcd (exact, the column's scale); dates and times double (TDateTime);
// blobs and bytes QByteArray; NULL an invalid QVariant.
//
// Every backend reports the same type for the same kind of column: TIMESTAMP ftTimeStamp, DATE ftDate,
// TIME ftTime; NUMERIC/DECIMAL with a scale ftBCD up to 9 digits and ftFMTBcd above (with scale 0 an
// integer type); a field's Size is then its scale and Precision its digits.
bool IsStringType(TFieldType type);   // ftString, ftWideString, ftMemo, ftWideMemo
bool IsIntegerType(TFieldType type);  // ftSmallint, ftInteger, ftLargeint
// ftFloat, ftCurrency, ftBCD, ftFMTBcd: what "a float field" means wherever the library tests for
// one (number edits, formats, exports), so that scaled numbers count too.
bool IsFloatType(TFieldType type);
bool IsBcdType(TFieldType type);       // ftBCD, ftFMTBcd
bool IsDateTimeType(TFieldType type);  // ftDate, ftTime, ftDateTime, ftTimeStamp
bool IsBlobType(TFieldType type);      // ftBlob, ftMemo, ftWideMemo, ftGraphic
QString FieldTypeName(TFieldType type);

}  // namespace platform::db

// An error of the database or of the layer. Server errors carry the server's message, its error
// code and the SQL that failed.
class EDatabaseError : public platform::Exception {
public:
    explicit EDatabaseError(const QString& message, const QString& sql = QString(), qint64 errorCode = 0)
        : platform::Exception(message), sql_(sql), errorCode_(errorCode)
    {}
    const QString& SQL() const { return sql_; }
    qint64 ErrorCode() const { return errorCode_; }
    virtual bool IsConnectionLost() const { return false; }
    // The text of an error about a named object: "Name: text", or the text alone without a name.
    static QString Prefixed(const QString& name, const QString& text)
    {
        return name.isEmpty() ? text : name + QStringLiteral(": ") + text;
    }

private:
    QString sql_;
    qint64 errorCode_;
};

// The connection to the server broke. The message always contains "connection lost".
class EDBConnectionLost : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
    bool IsConnectionLost() const override { return true; }
};
