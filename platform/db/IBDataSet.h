#pragma once
// TIBDataSet: the IBX dataset of the library, a SELECT (SelectSQL) whose posted changes go through
// statements of the program's own: InsertSQL, ModifySQL and DeleteSQL. In them ":FIELD" (or
// ":NEW_FIELD") is the field's value as posted and ":OLD_FIELD" its value before; other names are
// parameters of SelectSQL. RefreshSQL reads one record again (after a post, and for Refresh). A
// statement or RefreshSQL that returns a row (RETURNING) gives the record what the server stored,
// column by field name. Without the statement of a change, that change is refused at once.
#include "platform/core/StringList.h"
#include "platform/db/SQLDataSet.h"

class TIBDataSet : public TSQLDataSet {
    Q_OBJECT

public:
    explicit TIBDataSet(QObject* owner = nullptr) : TSQLDataSet(owner) {}

    platform::TStringList SelectSQL, InsertSQL, ModifySQL, DeleteSQL, RefreshSQL;

    TIBDatabase* Database() const { return qobject_cast<TIBDatabase*>(Connection()); }
    void SetDatabase(TADConnection* database) { SetConnection(database); }
    bool UniDirectional() const { return FetchOptions.Unidirectional; }
    void SetUniDirectional(bool on) { FetchOptions.Unidirectional = on; }

protected:
    QString SelectText() const override { return SelectSQL.Text(); }
    bool CanApply(UpdateKind kind) const override;
    bool GeneratesUpdates() const override { return false; }
    void ApplyChange(UpdateKind kind, QVector<QVariant>& values, const QVector<QVariant>& oldValues,
                     const QVector<bool>& assigned) override;
    void InternalRefresh() override;

private:
    const platform::TStringList& StatementOf(UpdateKind kind) const;
    // Runs one of the program's statements with the record's values; a row it returns goes into values.
    void RunWithFields(platform::db::Session& session, const QString& text, QVector<QVariant>& values,
                       const QVector<QVariant>& oldValues);
};
