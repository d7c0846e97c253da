#pragma once
// TADQuery: a dataset filled from one SQL statement of a connection (see TSQLDataSet), or a statement
// without a result (ExecSQL).
//
// Macros: with ResourceOptions.MacroExpand on, "!NAME" in the text is replaced by the value of the
// macro NAME as it stands and "&NAME" by its value written as SQL (a string quoted, an identifier
// quoted when it must be), outside literals and comments. A name without an assigned macro stays as
// written; with MacroExpand off every "!" and "&" stays.
#include <QHash>

#include "platform/core/StringList.h"
#include "platform/db/SQLDataSet.h"

enum TMacroDataType { mdRaw, mdString, mdIdentifier, mdInteger, mdFloat };

class TMacro {
public:
    QString Name;
    TMacroDataType DataType = mdRaw;
    QVariant Value;  // invalid while unassigned

    void SetAsRaw(const QString& text) { DataType = mdRaw, Value = text; }
    void SetAsString(const QString& text) { DataType = mdString, Value = text; }
    void SetAsIdentifier(const QString& name) { DataType = mdIdentifier, Value = name; }
    void SetAsInteger(qint64 value) { DataType = mdInteger, Value = qlonglong(value); }
    void SetAsFloat(double value) { DataType = mdFloat, Value = value; }
    // The value as the "&" form writes it into SQL.
    QString SqlText() const;
};

class TADQuery : public TSQLDataSet {
    Q_OBJECT

public:
    explicit TADQuery(QObject* owner = nullptr);
    ~TADQuery() override;

    platform::TStringList SQL;

    // Runs a statement that returns no rows; BeforeExecute runs first.
    void ExecSQL();
    qint64 RowsAffected() const { return KeptRowsAffected(); }

    struct {
        bool MacroExpand = true;
    } ResourceOptions;

    // The macro of that name (case ignored), made on first use.
    TMacro* MacroByName(const QString& name);
    // The SQL text with the macros expanded (the text as it is when MacroExpand is off).
    QString ExpandedSQL() const;

    TDataSetNotifyEvent BeforeExecute, AfterExecute;

protected:
    QString SelectText() const override { return ExpandedSQL(); }

private:
    QHash<QString, TMacro> macros_;  // by upper-case name
};

// The IBX query of the library: the same query on a Firebird database.
class TIBQuery : public TADQuery {
    Q_OBJECT
public:
    explicit TIBQuery(QObject* owner = nullptr) : TADQuery(owner) {}
    TIBDatabase* Database() const { return qobject_cast<TIBDatabase*>(Connection()); }
    void SetDatabase(TADConnection* database) { SetConnection(database); }
    bool UniDirectional() const { return FetchOptions.Unidirectional; }
    void SetUniDirectional(bool on) { FetchOptions.Unidirectional = on; }
};
