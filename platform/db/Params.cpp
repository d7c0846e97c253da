/*
 * Holds the parameters of a statement: TParam keeps one value with an optional declared type and
 * converts it when read, and TParams owns the parameters in order and finds them by name without
 * letter case. The name index is built lazily. A rename through SetName, a move or Adopt marks it
 * stale, and the next FindParam rebuilds it, while Add extends a current index in place.
 * ParseParams turns each ":NAME" of the text into "?" and returns the names in order. SetNames
 * then makes the list match those names, and BindValues gives their values and bind types in that
 * order.
 */
#include "platform/db/Params.h"

#include <cmath>

#include "platform/core/SysUtils.h"
#include "platform/db/SqlScanner.h"

using namespace platform;

void TParam::SetValue(const QVariant& value)
{
    // Dates are held as TDateTime, as the typed setters hold them, so that they read back.
    const bool dateType = DataType == ftUnknown || db::IsDateTimeType(DataType);
    // With DataType ftUnknown the first date also sets the type (ftDateTime for a QDateTime,
    // ftDate for a QDate). A declared non-date type such as ftString falls through and stores the
    // QVariant as given.
    if (value.typeId() == QMetaType::QDateTime && dateType) {
        if (DataType == ftUnknown)
            DataType = ftDateTime;
        value_ = QDateTimeToDateTime(value.toDateTime());
        return;
    }
    if (value.typeId() == QMetaType::QDate && dateType) {
        if (DataType == ftUnknown)
            DataType = ftDate;
        value_ = QDateToDateTime(value.toDate());
        return;
    }
    // Int, UInt and LongLong are all held as qlonglong, so that AsLargeInt and BindType see one
    // type. ULongLong is kept as it came.
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::UInt ||
        value.typeId() == QMetaType::LongLong) {
        value_ = qlonglong(value.toLongLong());
        return;
    }
    value_ = value;
}

TFieldType TParam::BindType() const
{
    // A type set by a typed setter or by SetValue wins. Otherwise the held QVariant's type
    // decides, and any type not listed, an invalid value included, gives ftUnknown.
    if (DataType != ftUnknown)
        return DataType;
    switch (value_.typeId()) {
    case QMetaType::QString:
        return ftString;
    case QMetaType::Bool:
        return ftBoolean;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return ftLargeint;
    case QMetaType::Double:
    case QMetaType::Float:
        return ftFloat;
    case QMetaType::QByteArray:
        return ftBlob;
    default:
        return ftUnknown;
    }
}

QString TParam::AsString() const
{
    if (IsNull())
        return QString();
    if (db::IsDateTimeType(DataType))
        return DateTimeToStr(value_.toDouble());
    if (value_.typeId() == QMetaType::Double)
        return FloatToStr(value_.toDouble());
    if (value_.typeId() == QMetaType::Bool)
        return value_.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value_.toString();
}

qint64 TParam::AsLargeInt() const
{
    if (IsNull())
        return 0;
    if (value_.typeId() == QMetaType::QString)
        return StrToInt64(value_.toString());
    // std::llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (value_.typeId() == QMetaType::Double)
        return qint64(std::llround(value_.toDouble()));
    return value_.toLongLong();
}

double TParam::AsFloat() const
{
    if (IsNull())
        return 0;
    if (value_.typeId() == QMetaType::QString)
        return StrToFloat(value_.toString());
    return value_.toDouble();
}

TDateTime TParam::AsDateTime() const
{
    if (IsNull())
        return 0;
    if (value_.typeId() == QMetaType::QString)
        return StrToDateTime(value_.toString());
    return value_.toDouble();
}

bool TParam::AsBoolean() const { return !IsNull() && value_.toBool(); }

TParam& TParam::operator=(const TParam& other)
{
    // The owner is not copied: the target stays in its own list, and SetName marks that list's
    // index stale because the name may change.
    if (&other != this) {
        DataType = other.DataType;
        value_ = other.value_;
        SetName(other.name_);
    }
    return *this;
}

void TParam::SetName(const QString& name)
{
    name_ = name;
    // A parameter that was copied or never added has no owner. Otherwise the owner's index is
    // rebuilt at its next look-up.
    if (owner_)
        owner_->indexed_ = false;
}

namespace {

// A name as QString::compare without case compares it: every code point simply case-folded, then
// a to z written as A to Z (folded text holds no A to Z, so names stay apart as they were). Names
// are mostly upper-case ASCII already: those are their own key, with nothing to copy.
char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// True when the name holds no lower-case ASCII letter and no non-ASCII character, so NameKey would
// return it unchanged.
bool IsOwnKey(QStringView name)
{
    for (const QChar c : name)
        if (c.unicode() >= 0x80 || (c.unicode() >= u'a' && c.unicode() <= u'z'))
            return false;
    return true;
}

QString NameKey(const QString& name)
{
    if (IsOwnKey(name))
        return name;
    // An all-ASCII name needs no Unicode folding, only a to z raised: "CustId" becomes "CUSTID".
    bool ascii = true;
    for (const QChar c : name)
        ascii = ascii && c.unicode() < 0x80;
    QString key;
    key.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name.at(i).unicode();
        // A surrogate pair is joined into one code point so that it folds as a whole. An unpaired
        // surrogate is folded alone.
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), name.at(++i).unicode());
        const char32_t folded = ascii ? c : QChar::toCaseFolded(c);
        // A folded code point above the BMP is written back as a pair. It cannot be an ASCII
        // letter, so it is not raised.
        if (QChar::requiresSurrogates(folded)) {
            key += QChar(QChar::highSurrogate(folded));
            key += QChar(QChar::lowSurrogate(folded));
        } else {
            key += QChar(AsciiUpper(char16_t(folded)));
        }
    }
    return key;
}

}  // namespace

TParams::TParams(TParams&& other) noexcept : items_(std::move(other.items_))
{
    // Adopt points each moved parameter at this list and forces a rebuild of the index. Clear
    // leaves other empty, with a current empty index.
    Adopt();
    other.Clear();
}

TParams& TParams::operator=(TParams&& other) noexcept
{
    if (&other != this) {
        items_ = std::move(other.items_);
        Adopt();
        other.Clear();
    }
    return *this;
}

void TParams::Adopt()
{
    for (const auto& p : items_)
        p->owner_ = this;
    index_.clear();
    indexed_ = false;
}

void TParams::Clear()
{
    items_.clear();
    index_.clear();
    // An empty index is current for an empty list, so Add can extend it without a rebuild.
    indexed_ = true;
}

TParam* TParams::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("Parameter index out of bounds (%1)").arg(index));
    return items_[size_t(index)].get();
}

TParam* TParams::FindParam(const QString& name) const
{
    if (!indexed_) {
        index_.clear();
        index_.reserve(qsizetype(items_.size()));
        // Items are inserted from the last to the first, so an earlier parameter replaces a later
        // one with the same key: for "id" then "ID", the key "ID" maps to "id".
        for (int i = int(items_.size()) - 1; i >= 0; --i)
            index_.insert(NameKey(items_[size_t(i)]->name_), items_[size_t(i)].get());  // the first of a name wins
        indexed_ = true;
    }
    // A key is its own key again: a name found as it stands is found, with nothing to fold.
    if (const auto it = index_.constFind(name); it != index_.constEnd())
        return *it;
    // A name that is its own key and was not found above has no other form to try.
    if (IsOwnKey(name))
        return nullptr;
    const auto it = index_.constFind(NameKey(name));
    return it == index_.constEnd() ? nullptr : *it;
}

TParam* TParams::ParamByName(const QString& name) const
{
    TParam* p = FindParam(name);
    if (!p)
        throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    return p;
}

TParam* TParams::Add(const QString& name)
{
    items_.push_back(std::make_unique<TParam>(name));
    TParam* p = items_.back().get();
    p->owner_ = this;
    if (indexed_) {
        const QString key = NameKey(name);
        // A current index keeps the first parameter of each key, matching the backward rebuild in
        // FindParam. A stale index is left for FindParam to rebuild.
        if (!index_.contains(key))
            index_.insert(key, p);
    }
    return p;
}

void TParams::Assign(const TParams& other)
{
    if (&other == this)
        return;
    Clear();
    for (const auto& p : other.items_) {
        // Add makes this list the owner of the copy; the source parameters stay in other.
        TParam* copy = Add(p->name_);
        copy->DataType = p->DataType;
        copy->value_ = p->value_;
    }
}

QStringList TParams::Names() const
{
    QStringList names;
    for (const auto& p : items_)
        names << p->name_;
    return names;
}

void TParams::SetNames(const QStringList& names)
{
    // Moving empties this list and leaves the earlier parameters in old, which becomes their
    // owner. Each parameter after this call is a new object, and the earlier ones are destroyed on
    // return.
    const TParams old(std::move(*this));
    for (const QString& name : names) {
        // A repeated name, case ignored, is added once: [A, B, a] gives A, B.
        if (FindParam(name))
            continue;
        TParam* p = Add(name);
        // Type and value carry over by name without case, so "id" keeps what "ID" held.
        if (const TParam* before = old.FindParam(name)) {
            p->DataType = before->DataType;
            p->value_ = before->value_;
        }
    }
}

void TParams::BindValues(const QStringList& names, QVector<QVariant>& values, QVector<TFieldType>& types) const
{
    values.reserve(values.size() + names.size());
    types.reserve(types.size() + names.size());
    // Example: with names [A, B, A] and items A, B, positions 0 and 1 match exactly (case counts
    // here). Position 2 lies past the items and goes through ParamByName, which raises for a name
    // not in the list.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        // Mostly each name stands once, in the order of the parameters: no search then.
        const TParam* p =
            size_t(i) < items_.size() && items_[size_t(i)]->name_ == name ? items_[size_t(i)].get() : ParamByName(name);
        values << p->Value();
        types << p->BindType();
    }
}

namespace platform::db {

ParsedSql ParseParams(const QString& sql)
{
    ParsedSql result;
    result.sql.reserve(sql.size());
    SqlScanner scanner(sql);
    // A block's own variables (SqlTokenKind::Variable) stay as they are.
    for (SqlToken t; scanner.Next(t);) {
        if (t.kind == SqlTokenKind::Parameter) {
            // The token includes its leading colon, which is dropped here: ":ID" gives the name
            // "ID".
            result.names << sql.mid(t.offset + 1, t.length - 1);
            result.sql += QLatin1Char('?');
        } else {
            result.sql += scanner.TextOf(t);
        }
    }
    return result;
}

}  // namespace platform::db
