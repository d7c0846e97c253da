#include "platform/db/Params.h"

#include <cmath>

#include "platform/core/SysUtils.h"

using namespace platform;

void TParam::SetValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime && DataType == ftUnknown) {
        DataType = ftDateTime;
        value_ = QDateTimeToDateTime(value.toDateTime());
        return;
    }
    if (value.typeId() == QMetaType::QDate && DataType == ftUnknown) {
        DataType = ftDate;
        value_ = QDateToDateTime(value.toDate());
        return;
    }
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::LongLong) {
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
    for (const QString& name : names) {
        const TParam* p = ParamByName(name);
        values << p->Value();
        types << p->BindType();
    }
}

namespace platform::db {

static bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

ParsedSql ParseParams(const QString& sql)
{
    ParsedSql result;
    QString& out = result.sql;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n && sql.at(j) != c)
                ++j;
            out += QStringView(sql).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            qsizetype j = i;
            while (j < n && sql.at(j) != QLatin1Char('\n'))
                ++j;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char(':')) {
            if (i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
                out += QLatin1String("::");
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && IsNameChar(sql.at(j)))
                ++j;
            if (j > i + 1 && !(i > 0 && IsNameChar(sql.at(i - 1)))) {
                result.names << sql.mid(i + 1, j - i - 1);
                out += QLatin1Char('?');
                i = j;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return result;
}

}  // namespace platform::db
