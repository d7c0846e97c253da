#pragma once
// Unit KvFiltreEdit: the filter controls that list forms place above a grid. Each names the SQL
// field it filters (F_FieldName), its operator (F_FilterType) and its filter group (F_FiltreGrubu),
// and GetFilterCode(FieldName, FilterGroup) answers the piece of WHERE clause its content stands
// for: empty, or " AND " + one condition (a text edit with its own SQL code answers " " + that
// code, which carries its own AND). The answer is empty for another group (compared exactly), a
// blank field name, or nothing entered (an empty text, a date of 0, the time 1.0, the number 0),
// except for the IS NULL and IS NOT NULL operators.
//
//   TKvFiltreEdit       text and whole numbers; writes the library's source SQL (STARTING WITH and
//                       the "#004" marker section), which the query's dialect translation turns
//                       into SQL Server's form
//   TKvFiltreDateEdit   dates, with an optional time edit; writes its own dialect
//   TKvFiltreTimeEdit   times of day; writes its own dialect
//   TKvFiltreCalcEdit   numbers, written exactly as the edit holds them
//
// Values never leave their literal: texts are quoted (and kept clear of the marker sections), a
// whole-number filter takes only whole numbers (anything else raises EConvertError), and the
// placeholders %v and %c of a hand-written condition are replaced in the condition alone, never in
// the value typed. The published properties are read and written by name (QObject::property).
//
// The enumerations live in this unit's namespace: the database layer has a TFieldType of its own.
#include <QChar>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

#include "components/KvEdit.h"
#include "components/sTooledit.h"
#include "platform/core/Bcd.h"
#include "platform/core/DateTime.h"
#include "platform/db/DatabaseType.h"
#include "platform/ui/TJvCalcEdit.h"

namespace KvFiltreEdit {
Q_NAMESPACE

// clang-format off
enum TFieldType { FtString, ftInteger };
Q_ENUM_NS(TFieldType)
enum TFilterType {
    ftEsit, ftKucuk, ftBuyuk, ftEsitDegil, ftKucukEsit, ftBuyukEsit,
    ftLike1, ftNotLike1, ftLike2, ftNotLike2, ftIsNull, ftIsNotNull
};
Q_ENUM_NS(TFilterType)
enum TDateFilterType { dftEsit, dftKucuk, dftBuyuk, dftEsitDegil, dftKucukEsit, dftBuyukEsit, dftIsNull, dftIsNotNull };
Q_ENUM_NS(TDateFilterType)
enum TFiltreDateType { dtTimeStamp, dtDateOrTime };
Q_ENUM_NS(TFiltreDateType)
enum TKVFSQLUpperType { sutYok, sutVT, sutSART, sutVTSART };
Q_ENUM_NS(TKVFSQLUpperType)
// clang-format on

// What a text filter edit is set to.
struct TextFilter {
    QString fieldName;
    TFieldType fieldType = FtString;
    TFilterType filterType = ftEsit;
    QChar separator = QLatin1Char(',');
    QString collate;
    QString sqlCode;
    TKVFSQLUpperType upperType = sutVTSART;
    // The dialect the piece is translated to: on SQL Server a LIKE value is written to match itself.
    TDatabaseType dialect = TDatabaseType::dbtFirebird;
};
// The piece of a text filter for the text typed (the group already matched).
QString TextFilterCode(const TextFilter& filter, const QString& text);

// "=", "<", ">", "<>", "<=", ">=" for the operators 0..5 of TDateFilterType.
QString DateOperator(TDateFilterType type);
// The piece of a date filter; no date when date is 0 (blank), no time when time is 1.0.
QString DateFilterCode(const QString& fieldName, TDateFilterType type, TFiltreDateType fieldType, TDatabaseType dialect,
                       platform::TDateTime date, platform::TDateTime time);
// The piece of a time filter standing alone.
QString TimeFilterCode(const QString& fieldName, TDateFilterType type, TFiltreDateType fieldType, TDatabaseType dialect,
                       platform::TDateTime time);
// The piece of a number filter, the number written exactly; no number when it is 0.
QString NumberFilterCode(const QString& fieldName, TDateFilterType type, const platform::TBcd& value);

}  // namespace KvFiltreEdit

class TKvFiltreTimeEdit;

class TKvFiltreEdit : public TKvBtnEdit {
    Q_OBJECT
    Q_PROPERTY(QString About READ About WRITE SetAbout)
    Q_PROPERTY(QString F_FieldName MEMBER F_FieldName)
    Q_PROPERTY(KvFiltreEdit::TFieldType F_FieldType MEMBER F_FieldType)
    Q_PROPERTY(KvFiltreEdit::TFilterType F_FilterType MEMBER F_FilterType)
    Q_PROPERTY(bool F_Customized MEMBER F_Customized)
    Q_PROPERTY(QChar F_Ayirac MEMBER F_Ayirac)
    Q_PROPERTY(QLabel* F_Label READ F_Label WRITE SetF_Label)
    Q_PROPERTY(QString F_Collate MEMBER F_Collate)
    Q_PROPERTY(QString F_SQLCode MEMBER F_SQLCode)
    Q_PROPERTY(KvFiltreEdit::TKVFSQLUpperType F_UpperType MEMBER F_UpperType)
    Q_PROPERTY(QString F_FiltreGrubu MEMBER F_FiltreGrubu)
    Q_PROPERTY(TKvFiltreEdit* SyncEdit READ SyncEdit WRITE SetSyncEdit)

public:
    explicit TKvFiltreEdit(QWidget* parent = nullptr);
    ~TKvFiltreEdit() override;

    QString F_FieldName;
    KvFiltreEdit::TFieldType F_FieldType = KvFiltreEdit::FtString;
    KvFiltreEdit::TFilterType F_FilterType = KvFiltreEdit::ftEsit;
    bool F_Customized = false;
    QChar F_Ayirac = QLatin1Char(',');
    QString F_Collate;
    QString F_SQLCode;
    KvFiltreEdit::TKVFSQLUpperType F_UpperType = KvFiltreEdit::sutVTSART;
    QString F_FiltreGrubu;
    // The dialect the query translates the piece to; whoever prepares the form sets it, as for the
    // date and time edits. On SQL Server "begins with" becomes LIKE, so its value is escaped there.
    TDatabaseType DatabaseType = TDatabaseType::dbtFirebird;

    // The caption label of the filter, kept for the host.
    QLabel* F_Label() const { return FLabel; }
    void SetF_Label(QLabel* label) { FLabel = label; }
    // Another text filter edit that takes this one's text on every change (cleared when it goes).
    TKvFiltreEdit* SyncEdit() const { return FSyncEdit; }
    void SetSyncEdit(TKvFiltreEdit* edit) { FSyncEdit = edit; }

    // Raises platform::EConvertError for a whole-number filter whose text holds something else.
    Q_INVOKABLE QString GetFilterCode(const QString& FieldName, const QString& FilterGroup) const;
    Q_INVOKABLE QString GetTanim() const;
    QString About() const { return QStringLiteral("s1.03"); }
    void SetAbout(const QString&) {}

protected:
    void Change() override;
    // A whole-number filter types digits only (and Backspace, and the clipboard keys).
    void KeyPress(QChar& key) override;
    // A whole-number filter takes a paste of digits, blanks and separators only.
    void WMPaste() override;

private:
    QPointer<QLabel> FLabel;
    QPointer<TKvFiltreEdit> FSyncEdit;
};

class TKvFiltreDateEdit : public TsDateEdit {
    Q_OBJECT
    Q_PROPERTY(QString F_FieldName MEMBER F_FieldName)
    Q_PROPERTY(KvFiltreEdit::TDateFilterType F_FilterType MEMBER F_FilterType)
    Q_PROPERTY(QString About READ About WRITE SetAbout)
    Q_PROPERTY(bool F_Customized MEMBER F_Customized)
    Q_PROPERTY(TKvFiltreTimeEdit* F_KvFltTimeEdit READ F_KvFltTimeEdit WRITE SetF_KvFltTimeEdit)
    Q_PROPERTY(QString F_FiltreGrubu MEMBER F_FiltreGrubu)
    Q_PROPERTY(KvFiltreEdit::TFiltreDateType F_FieldType MEMBER F_FieldType)
    Q_PROPERTY(QString F_KvRaporText MEMBER F_KvRaporText)

public:
    explicit TKvFiltreDateEdit(QWidget* parent = nullptr);
    ~TKvFiltreDateEdit() override;

    QString F_FieldName;
    KvFiltreEdit::TDateFilterType F_FilterType = KvFiltreEdit::dftEsit;
    bool F_Customized = false;
    QString F_FiltreGrubu;
    KvFiltreEdit::TFiltreDateType F_FieldType = KvFiltreEdit::dtTimeStamp;
    QString F_KvRaporText;  // kept for the host's reports
    // The dialect the piece is written in; the service component sets it when it prepares a form.
    TDatabaseType DatabaseType = TDatabaseType::dbtFirebird;

    // The time edit that goes with this date (cleared when it goes).
    TKvFiltreTimeEdit* F_KvFltTimeEdit() const;
    void SetF_KvFltTimeEdit(TKvFiltreTimeEdit* edit);

    // Raises the time edit's conversion error when its text is no time.
    Q_INVOKABLE QString GetFilterCode(const QString& FieldName, const QString& FilterGroup) const;
    Q_INVOKABLE QString GetTanim() const;
    QString About() const { return QStringLiteral("s1.02"); }
    void SetAbout(const QString&) {}

private:
    QPointer<TKvFiltreTimeEdit> FTimeEdit;
};

class TKvFiltreCalcEdit : public TJvCalcEdit {
    Q_OBJECT
    Q_PROPERTY(QString F_FieldName MEMBER F_FieldName)
    Q_PROPERTY(KvFiltreEdit::TDateFilterType F_FilterType MEMBER F_FilterType)
    Q_PROPERTY(QString About READ About WRITE SetAbout)
    Q_PROPERTY(bool F_Customized MEMBER F_Customized)
    Q_PROPERTY(QString F_FiltreGrubu MEMBER F_FiltreGrubu)

public:
    using TJvCalcEdit::TJvCalcEdit;

    QString F_FieldName;
    KvFiltreEdit::TDateFilterType F_FilterType = KvFiltreEdit::dftEsit;
    bool F_Customized = false;
    QString F_FiltreGrubu;

    // While the edit has the focus its text is read; raises EConvertError when that is no number.
    Q_INVOKABLE QString GetFilterCode(const QString& FieldName, const QString& FilterGroup) const;
    Q_INVOKABLE QString GetTanim() const;
    QString About() const { return QStringLiteral("s1.02"); }
    void SetAbout(const QString&) {}
};

class TKvFiltreTimeEdit : public TKvTimeEdit {
    Q_OBJECT
    Q_PROPERTY(QString About READ About WRITE SetAbout)
    Q_PROPERTY(QString F_FieldName MEMBER F_FieldName)
    Q_PROPERTY(KvFiltreEdit::TDateFilterType F_FilterType MEMBER F_FilterType)
    Q_PROPERTY(bool F_Customized MEMBER F_Customized)
    Q_PROPERTY(TKvFiltreDateEdit* F_KvFltDateEdit READ F_KvFltDateEdit WRITE SetF_KvFltDateEdit)
    Q_PROPERTY(QString F_FiltreGrubu MEMBER F_FiltreGrubu)
    Q_PROPERTY(KvFiltreEdit::TFiltreDateType F_FieldType MEMBER F_FieldType)

public:
    using TKvTimeEdit::TKvTimeEdit;

    QString F_FieldName;
    KvFiltreEdit::TDateFilterType F_FilterType = KvFiltreEdit::dftEsit;
    bool F_Customized = false;
    QString F_FiltreGrubu;
    KvFiltreEdit::TFiltreDateType F_FieldType = KvFiltreEdit::dtTimeStamp;
    TDatabaseType DatabaseType = TDatabaseType::dbtFirebird;

    // The date edit this time goes with; such a time writes nothing itself (the date edit does).
    TKvFiltreDateEdit* F_KvFltDateEdit() const { return FDateEdit; }
    void SetF_KvFltDateEdit(TKvFiltreDateEdit* edit) { FDateEdit = edit; }

    // Raises the conversion error of a text that is no time.
    Q_INVOKABLE QString GetFilterCode(const QString& FieldName, const QString& FilterGroup);
    Q_INVOKABLE QString GetTanim() const;
    QString About() const { return QStringLiteral("s1.02"); }
    void SetAbout(const QString&) {}

private:
    QPointer<TKvFiltreDateEdit> FDateEdit;
};
