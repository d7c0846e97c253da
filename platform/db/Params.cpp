#include "platform/db/Params.h"

#include <cmath>

#include "platform/core/SysUtils.h"
#include "platform/db/SqlScanner.h"

using namespace platform;

void TParam::SetValue(const QVariant& value)
{
    // Dates are held as TDateTime, as the typed setters hold them, so that they read back.
    const bool dateType = DataType == ftUnknown || db::IsDateTimeType(DataType);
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
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::UInt ||
        value.typeId() == QMetaType::LongLong) {
        value_ = qlonglong(value.toLongLong());
        return;
    }
    value_ = value;
}

TFieldType TParam::BindType() const
{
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

TParam* TParams::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("Parameter index out of bounds (%1)").arg(index));
    return items_[size_t(index)].get();
}

TParam* TParams::FindParam(const QString& name) const
{
    for (const auto& p : items_)
        if (p->Name.compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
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
    return items_.back().get();
}

void TParams::Assign(const TParams& other)
{
    if (&other == this)
        return;
    items_.clear();
    for (const auto& p : other.items_)
        items_.push_back(std::make_unique<TParam>(*p));
}

QStringList TParams::Names() const
{
    QStringList names;
    for (const auto& p : items_)
        names << p->Name;
    return names;
}

void TParams::SetNames(const QStringList& names)
{
    TParams old;
    old.Assign(*this);
    Clear();
    for (const QString& name : names) {
        if (FindParam(name))
            continue;
        TParam* p = Add(name);
        if (const TParam* before = old.FindParam(name))
            *p = *before;
        p->Name = name;
    }
}

void TParams::BindValues(const QStringList& names, QVector<QVariant>& values, QVector<TFieldType>& types) const
{
    values.reserve(values.size() + names.size());
    types.reserve(types.size() + names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        // Mostly each name stands once, in the order of the parameters: no search then.
        const TParam* p =
            size_t(i) < items_.size() && items_[size_t(i)]->Name == name ? items_[size_t(i)].get() : ParamByName(name);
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
            result.names << sql.mid(t.offset + 1, t.length - 1);
            result.sql += QLatin1Char('?');
        } else {
            result.sql += scanner.TextOf(t);
        }
    }
    return result;
}

}  // namespace platform::db
