#pragma once
// Parameters of a statement, by position and by name. Names come from ":NAME" in the SQL text.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/db/DbTypes.h"

class TParams;

class TParam {
public:
    explicit TParam(const QString& name = QString()) : name_(name) {}
    // A copy belongs to no list; assigned, a parameter takes the other's name, type and value.
    TParam(const TParam& other) : DataType(other.DataType), name_(other.name_), value_(other.value_) {}
    TParam& operator=(const TParam& other);

    const QString& Name() const { return name_; }
    // Renames the parameter; its list finds it by the new name.
    void SetName(const QString& name);

    TFieldType DataType = ftUnknown;  // set by the typed setters; ftUnknown follows the value

    const QVariant& Value() const { return value_; }
    void SetValue(const QVariant& value);  // keeps DataType; with ftUnknown the value's own type
    bool IsNull() const { return !value_.isValid() || value_.isNull(); }
    void Clear() { value_ = QVariant(); }

    QString AsString() const;
    int AsInteger() const { return int(AsLargeInt()); }
    qint64 AsLargeInt() const;
    double AsFloat() const;
    platform::TDateTime AsDateTime() const;
    bool AsBoolean() const;

    void SetAsString(const QString& v)
    {
        DataType = ftString;
        value_ = v;
    }
    void SetAsMemo(const QString& v)
    {
        DataType = ftMemo;
        value_ = v;
    }
    void SetAsInteger(int v)
    {
        DataType = ftInteger;
        value_ = qlonglong(v);
    }
    void SetAsLargeInt(qint64 v)
    {
        DataType = ftLargeint;
        value_ = qlonglong(v);
    }
    void SetAsFloat(double v)
    {
        DataType = ftFloat;
        value_ = v;
    }
    void SetAsCurrency(double v)
    {
        DataType = ftCurrency;
        value_ = v;
    }
    void SetAsDate(platform::TDateTime v)
    {
        DataType = ftDate;
        value_ = v;
    }
    void SetAsDateTime(platform::TDateTime v)
    {
        DataType = ftDateTime;
        value_ = v;
    }
    void SetAsTime(platform::TDateTime v)
    {
        DataType = ftTime;
        value_ = v;
    }
    void SetAsBoolean(bool v)
    {
        DataType = ftBoolean;
        value_ = v;
    }
    void SetAsBlob(const QByteArray& v)
    {
        DataType = ftBlob;
        value_ = v;
    }

    // The type a driver should bind the value as.
    TFieldType BindType() const;

private:
    friend class TParams;
    TParams* owner_ = nullptr;
    QString name_;
    QVariant value_;
};

// Parameters in their order; a name is found through an index (names compared without case as
// QString::compare does), so binding every parameter of a long statement by name stays linear.
class TParams {
public:
    TParams() = default;
    TParams(TParams&& other) noexcept;
    TParams& operator=(TParams&& other) noexcept;
    TParams(const TParams&) = delete;
    TParams& operator=(const TParams&) = delete;

    int Count() const { return int(items_.size()); }
    TParam* Items(int index) const;  // raises on a bad index
    TParam* operator[](int index) const { return Items(index); }
    TParam* FindParam(const QString& name) const;  // case ignored; nullptr when absent
    // Raises EDatabaseError "Parameter 'NAME' not found".
    TParam* ParamByName(const QString& name) const;
    TParam* Add(const QString& name);
    void Clear();
    // Copies names, types and values.
    void Assign(const TParams& other);
    QStringList Names() const;
    // Makes the list hold these names, each once in the order it first stands, keeping the type and
    // value of every parameter whose name stays.
    void SetNames(const QStringList& names);
    // The value and bind type of each name, in the order given (a name may repeat). Raises for a name
    // not in the list.
    void BindValues(const QStringList& names, QVector<QVariant>& values, QVector<TFieldType>& types) const;

private:
    friend class TParam;
    void Adopt();

    std::vector<std::unique_ptr<TParam>> items_;
    // Folded name -> the first parameter of that name; built again at the next look-up after a
    // rename or a move.
    mutable QHash<QString, TParam*> index_;
    mutable bool indexed_ = true;
};

namespace platform::db {

// The SQL text with every ":NAME" outside quotes and comments replaced by "?", and the names in the
// order they stand (a name may repeat). "::" stays as it is.
struct ParsedSql {
    QString sql;
    QStringList names;
};
ParsedSql ParseParams(const QString& sql);

}  // namespace platform::db
