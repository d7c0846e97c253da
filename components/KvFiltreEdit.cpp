/*
 * Turns each filter edit's settings and entered value into a piece of WHERE clause. The free
 * functions in the unit's namespace build the SQL text, and each edit's GetFilterCode checks the
 * group, picks the field name (the argument when non-empty, else F_FieldName) and hands its
 * current value to one of them. Text filters either fill a template row indexed by TFilterType or
 * fill a hand-written condition that is scanned token by token. Date, time and number filters
 * share DateOperator and NullTest. The text edit also copies its text to a linked edit and limits
 * typing and pasting for whole-number filters.
 */
#include "components/KvFiltreEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include <array>
#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/db/SqlLiterals.h"
#include "platform/db/SqlScanner.h"

namespace KvFiltreEdit {

namespace {

using platform::db::SqlTokenKind;

// One row per TFilterType in the enum's order, so kTemplates[filterType] is that operator's row;
// the number form is filled by QString::arg with %1 the field and %2 the operand.
struct Templates {
    const char* text;
    const char* number;  // nullptr: the text template serves
};

// "v1" the field, "v2" the value (quoted inside its quotes), "v3" nothing, "v4" a blank when the
// upper type says so. The "#004 #004" section becomes "%" on SQL Server and nothing on Firebird.
constexpr std::array<Templates, 12> kTemplates = {{
    {"v1=v3'v2'v4", "%1=%2"},
    {"v1<v3'v2'v4", "%1<%2"},
    {"v1>v3'v2'v4", "%1>%2"},
    {"v1<>v3'v2'v4", "%1<>%2"},
    {"v1<=v3'v2'v4", "%1<=%2"},
    {"v1>=v3'v2'v4", "%1>=%2"},
    {"v1 STARTING WITH v3'v2#004 #004'v4", "%1 LIKE %2"},
    {"(v1 NOT STARTING WITH v3'v2#004 #004'v4 OR v1 IS NULL)", "%1 NOT LIKE %2"},
    {"v1 LIKE v3'%v2%'v4", "%1 LIKE %2"},
    {"(v1 NOT LIKE v3'%v2%'v4 OR v1 IS NULL)", "%1 NOT LIKE %2"},
    {"v1 IS NULL", nullptr},
    {"v1 IS NOT NULL", nullptr},
}};

// The template with its placeholders filled in one pass: a name or value that itself holds "v2",
// "v3" or "v4" is written as it is.
QString FillTemplate(const char* pattern, const QString& name, const QString& value, TKVFSQLUpperType upper)
{
    const QString t = QString::fromLatin1(pattern);
    QString out;
    // Example: "v1<>v3'v2'v4" with name CODE, value ab and sutYok gives CODE<>'ab' (ab written
    // through kv::SQLValueBody); with sutSART or sutVTSART a blank follows the closing quote.
    for (qsizetype i = 0; i < t.size(); ++i) {
        // A 'v' not followed by 1..4 is copied as it is, and the i + 1 test keeps a trailing 'v'
        // from reading past the end.
        if (t[i] == QLatin1Char('v') && i + 1 < t.size() && t[i + 1] >= QLatin1Char('1') &&
            t[i + 1] <= QLatin1Char('4')) {
            switch (t[i + 1].unicode()) {
            case '1':
                out += name;
                break;
            case '2':
                out += kv::SQLValueBody(value);
                break;
            case '3':
                break;
            case '4':
                if (upper == sutSART || upper == sutVTSART)
                    out += QLatin1Char(' ');
                break;
            }
            ++i;
            continue;
        }
        out += t[i];
    }
    return out;
}

// True for an optional sign followed by at least one ASCII digit, with surrounding blanks ignored:
// " 42 ", "-7" and "+0" pass, while "", "-" and "4.5" do not.
bool IsWholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
    if (i >= t.size())
        return false;
    for (; i < t.size(); ++i)
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9'))
            return false;
    return true;
}

// A whole-number filter's value, checked.
QString WholeNumber(const QString& value)
{
    // The trimmed text is returned with its sign, so " 12" filters as 12.
    if (!IsWholeNumber(value))
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value.trimmed()));
    return value.trimmed();
}

// A null separator keeps the text whole. Pieces blank after trimming are dropped, but the others
// stay untrimmed: "a,, b" with ',' gives "a" and " b", and an all-blank text gives an empty list.
QStringList Values(const QString& text, QChar separator)
{
    QStringList values;
    for (const QString& piece : separator.isNull() ? QStringList{text} : text.split(separator))
        if (!piece.trimmed().isEmpty())
            values.append(piece);
    return values;
}

// The value as its template's pattern must hold it. STARTING WITH takes every character as itself;
// SQL Server reads it as LIKE, so there "%" and "_" are written as themselves ("[%]", "[_]") too.
QString PatternValue(const TextFilter& f, const QString& value)
{
    switch (f.filterType) {
    case ftLike1:
    case ftNotLike1:
        if (f.dialect == TDatabaseType::dbtSQLServer)
            return kv::LikeValue(value, f.dialect)
                .replace(QLatin1Char('%'), QLatin1String("[%]"))
                .replace(QLatin1Char('_'), QLatin1String("[_]"));
        // Elsewhere STARTING WITH needs no escaping, so the value reaches the template unchanged.
        return value;
    case ftLike2:
    case ftNotLike2:
        return kv::LikeValue(value, f.dialect);
    default:
        return value;
    }
}

QString Condition(const TextFilter& f, const QString& value)
{
    // The row is picked by enum value, so TFilterType and kTemplates must keep the same order.
    // Text fields and the two null tests use the text template; a whole-number field with any
    // other operator takes the number form.
    const Templates& t = kTemplates[f.filterType];
    if (f.fieldType == FtString || !t.number)
        return FillTemplate(t.text, f.fieldName, PatternValue(f, value), f.upperType);
    // Raises EConvertError before any SQL is built. Example: ftLike1 with " 12" gives FIELD LIKE
    // kv::SQLQuoted("12%"), and ftBuyuk with 5 gives FIELD>5 unquoted.
    const QString number = WholeNumber(value);
    QString operand;
    switch (f.filterType) {
    case ftLike1:
    case ftNotLike1:
        operand = kv::SQLQuoted(number + QLatin1Char('%'));
        break;
    case ftLike2:
    case ftNotLike2:
        operand = kv::SQLQuoted(QLatin1Char('%') + number + QLatin1Char('%'));
        break;
    default:
        operand = number;
        break;
    }
    return QString::fromLatin1(t.number).arg(f.fieldName, operand);
}

// The hand-written condition with %v and %c (case ignored) filled in, each where the condition has
// it: the text typed goes into a literal's inside as its inside, elsewhere as a literal of its own (a
// whole-number filter's as its numbers); in a comment or a quoted name it has no place.
QString CodeWithValue(const TextFilter& f, const QString& text)
{
    const QString& code = f.sqlCode;
    // The condition is tokenised once so each %v can be placed by the kind of token it sits in.
    const platform::db::SqlTokens tokens(code);
    // %c becomes " COLLATE name" only when the trimmed F_Collate passes kv::IsSqlIdentifier;
    // otherwise it is replaced by nothing.
    const QString collate =
        kv::IsSqlIdentifier(f.collate.trimmed()) ? QLatin1String(" COLLATE ") + f.collate.trimmed() : QString();
    QString numbers;
    // Every piece is checked up front, so the first bad one raises. The trimmed numbers are joined
    // by commas: "1, 2" becomes 1,2, ready for IN (%v).
    if (f.fieldType == ftInteger) {
        QStringList checked;
        for (const QString& v : Values(text, f.separator))
            checked.append(WholeNumber(v));
        numbers = checked.join(QLatin1Char(','));
    }
    QString out;
    int token = 0;
    // Only '%' followed by v or c, in either case, is a placeholder, and any other '%' is copied:
    // AND NAME LIKE '%v%' with abc becomes AND NAME LIKE 'abc%'.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar next = i + 1 < code.size() ? code[i + 1].toLower() : QChar();
        if (code[i] != QLatin1Char('%') || (next != QLatin1Char('v') && next != QLatin1Char('c'))) {
            out += code[i];
            continue;
        }
        ++i;
        if (next == QLatin1Char('c')) {
            out += collate;
            continue;
        }
        // Placeholders come in text order, so the token index only moves forward; it stops on the
        // last token starting at or before the '%' (at i - 1 after the skip).
        while (token + 1 < tokens.Count() && tokens.Offset(token + 1) <= i - 1)
            ++token;
        // With no tokens at all the placeholder counts as plain code.
        switch (token < tokens.Count() ? tokens.Kind(token) : SqlTokenKind::Other) {
        case SqlTokenKind::String:
            out += kv::SQLValueBody(f.fieldType == ftInteger ? numbers : text);
            break;
        case SqlTokenKind::LineComment:
        case SqlTokenKind::BlockComment:
        case SqlTokenKind::QuotedIdentifier:
            break;
        default:
            out += f.fieldType == ftInteger ? numbers : kv::SQLValueQuoted(text);
            break;
        }
    }
    return out;
}

QString NameWithout(const QString& fieldName, TFiltreDateType fieldType, TDatabaseType dialect)
{
    // Only a timestamp field is cut to its day; any other field is compared as it is.
    if (fieldType != dtTimeStamp)
        return fieldName;
    // The field's time of day is cut off.
    return dialect == TDatabaseType::dbtSQLServer
               ? QStringLiteral("DATEADD(DAY,DATEDIFF(DAY,0,%1),0)").arg(fieldName)
               : QStringLiteral("CAST(CAST(%1 AS DATE) AS TIMESTAMP)").arg(fieldName);
}

// The name is appended as given, so the date filter's cut-to-day expression is what gets tested
// for NULL.
QString NullTest(const QString& name, TDateFilterType type)
{
    return QLatin1String(" AND ") + name +
           (type == dftIsNull ? QLatin1String(" IS NULL") : QLatin1String(" IS NOT NULL"));
}

constexpr platform::TDateTime kNoTime = TKvTimeEdit::NoTime;

}  // namespace

QString TextFilterCode(const TextFilter& filter, const QString& text)
{
    // The hand-written condition is used only while something is typed. With a blank text the
    // field settings below still apply, so an IS NULL operator still writes its test.
    if (!filter.sqlCode.trimmed().isEmpty() && !text.trimmed().isEmpty())
        return QLatin1Char(' ') + CodeWithValue(filter, text);
    // A filter type outside the table's range yields nothing instead of indexing past kTemplates.
    if (filter.fieldName.trimmed().isEmpty() || filter.filterType < ftEsit || filter.filterType > ftIsNotNull)
        return {};
    if (filter.filterType == ftIsNull || filter.filterType == ftIsNotNull)
        return QLatin1String(" AND ") +
               FillTemplate(kTemplates[filter.filterType].text, filter.fieldName, {}, filter.upperType);
    const QStringList values = Values(text, filter.separator);
    if (values.isEmpty())
        return {};
    if (values.size() == 1)
        return QLatin1String(" AND ") + Condition(filter, values.first());
    // Several values: the negative operators (<>, NOT STARTING WITH, NOT LIKE) must all hold and
    // are joined with AND, the rest with OR, all inside parentheses. Example: ftEsit, NAME, "a,b",
    // sutYok gives AND (NAME='a' OR NAME='b').
    const bool all =
        filter.filterType == ftEsitDegil || filter.filterType == ftNotLike1 || filter.filterType == ftNotLike2;
    QStringList conditions;
    for (const QString& v : values)
        conditions.append(Condition(filter, v));
    return QLatin1String(" AND (") + conditions.join(all ? QLatin1String(" AND ") : QLatin1String(" OR ")) +
           QLatin1Char(')');
}

QString DateOperator(TDateFilterType type)
{
    static const std::array<QString, 6> operators = {QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">"),
                                                     QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
    // Indexed by enum value, so dftEsit..dftBuyukEsit must stay first and in this order. Any other
    // type gives an empty operator, which the callers take as nothing to write.
    return type >= dftEsit && type <= dftBuyukEsit ? operators[type] : QString();
}

QString DateFilterCode(const QString& fieldName, TDateFilterType type, TFiltreDateType fieldType, TDatabaseType dialect,
                       platform::TDateTime date, platform::TDateTime time)
{
    if (fieldName.trimmed().isEmpty())
        return {};
    // A value no number stands for (NaN, an infinity) is no time and no date, as a blank one.
    const bool withTime = time != kNoTime && std::isfinite(time);
    // Without a time, a timestamp field is cut to its day so "=" matches any moment of that day,
    // and the null tests use the same cut name.
    const QString name = withTime ? fieldName : NameWithout(fieldName, fieldType, dialect);
    if (type == dftIsNull || type == dftIsNotNull)
        return NullTest(name, type);
    if (date == 0 || !std::isfinite(date) || DateOperator(type).isEmpty())
        return {};
    const QString day = kv::SQLTarihCevir(date, QString(), dialect, true);
    // With a time, day and time (from kv::SQLSaatCevir1) share one quoted literal, separated by a
    // blank.
    if (withTime)
        return QStringLiteral(" AND %1 %2")
            .arg(name, DateOperator(type) + kv::SQLQuoted(day + QLatin1Char(' ') + kv::SQLSaatCevir1(time, dialect)));
    return QLatin1String(" AND ") + name + DateOperator(type) + kv::SQLQuoted(day);
}

QString TimeFilterCode(const QString& fieldName, TDateFilterType type, TFiltreDateType fieldType, TDatabaseType dialect,
                       platform::TDateTime time)
{
    if (fieldName.trimmed().isEmpty())
        return {};
    if (type == dftIsNull || type == dftIsNotNull)
        return NullTest(fieldName, type);
    if (time == kNoTime || !std::isfinite(time) || DateOperator(type).isEmpty())
        return {};
    QString literal = kv::SQLSaatCevir1(time, dialect);
    // A timestamp field holds a time of day on the zero date of the date-time type.
    if (fieldType == dtTimeStamp)
        literal = QLatin1String("30.Dec.1899 ") + literal;
    return QLatin1String(" AND ") + fieldName + DateOperator(type) + kv::SQLQuoted(literal);
}

QString NumberFilterCode(const QString& fieldName, TDateFilterType type, const platform::TBcd& value)
{
    if (fieldName.trimmed().isEmpty())
        return {};
    if (type == dftIsNull || type == dftIsNotNull)
        return NullTest(fieldName, type);
    // A zero value writes nothing; the null tests are answered before this check.
    if (value.IsZero() || DateOperator(type).isEmpty())
        return {};
    // '.' is passed as the decimal separator, so 12.5 with dftBuyukEsit on PRICE gives AND
    // PRICE>=12.5.
    return QLatin1String(" AND ") + fieldName + DateOperator(type) + value.ToShortString(QLatin1Char('.'));
}

}  // namespace KvFiltreEdit

using namespace KvFiltreEdit;

// ---- TKvFiltreEdit -------------------------------------------------------------------------------------

TKvFiltreEdit::TKvFiltreEdit(QWidget* parent) : TKvBtnEdit(parent) { SetButtonVisible(false); }

TKvFiltreEdit::~TKvFiltreEdit() = default;

QString TKvFiltreEdit::GetFilterCode(const QString& FieldName, const QString& FilterGroup) const
{
    // Groups are compared exactly, so an empty group matches only an edit whose F_FiltreGrubu is
    // empty.
    if (F_FiltreGrubu != FilterGroup)
        return {};
    TextFilter filter;
    filter.fieldName = FieldName.isEmpty() ? F_FieldName : FieldName;
    filter.fieldType = F_FieldType;
    filter.filterType = F_FilterType;
    filter.separator = F_Ayirac;
    filter.collate = F_Collate;
    filter.sqlCode = F_SQLCode;
    filter.upperType = F_UpperType;
    filter.dialect = DatabaseType;
    return TextFilterCode(filter, Text());
}

QString TKvFiltreEdit::GetTanim() const
{
    return QStringLiteral(
        "Metin ve tam sayı süzgeci: yazılan değerleri (virgülle ayrılmış birkaç değer de "
        "olabilir) alanın seçilen karşılaştırmasıyla SQL koşuluna çevirir.");
}

void TKvFiltreEdit::Change()
{
    TKvBtnEdit::Change();
    // Copying only when the texts differ keeps two edits set to sync each other from copying back
    // and forth.
    if (FSyncEdit && FSyncEdit != this && FSyncEdit->Text() != Text())
        FSyncEdit->SetText(Text());
}

void TKvFiltreEdit::KeyPress(QChar& key)
{
    // The base handler runs first, so a key it has already cleared, such as Enter, stays cleared.
    TKvBtnEdit::KeyPress(key);
    if (F_FieldType != KvFiltreEdit::ftInteger || key.isNull())
        return;
    const char16_t c = key.unicode();
    // Besides digits, only Backspace (8), Enter (13) and Ctrl+C, Ctrl+V, Ctrl+X (3, 22, 24) pass.
    // Signs, blanks and the separator cannot be typed, so several values come only by paste.
    const bool passes = c == 8 || c == 13 || c == 3 || c == 22 || c == 24 || (c >= '0' && c <= '9');
    if (!passes)
        key = QChar();
}

void TKvFiltreEdit::WMPaste()
{
    if (F_FieldType == KvFiltreEdit::ftInteger) {
        // The clipboard is checked as the paste will see it, without line breaks. A single other
        // character, such as a sign or a letter, beeps and pastes nothing.
        const QString clip = QGuiApplication::clipboard()->text();
        for (QChar c : WithoutLineBreaks(clip))
            if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char(' ') && c != F_Ayirac) {
                QApplication::beep();
                return;
            }
    }
    TKvBtnEdit::WMPaste();
}

// ---- TKvFiltreDateEdit ---------------------------------------------------------------------------------

TKvFiltreDateEdit::TKvFiltreDateEdit(QWidget* parent) : TsDateEdit(parent) {}

TKvFiltreDateEdit::~TKvFiltreDateEdit() = default;

TKvFiltreTimeEdit* TKvFiltreDateEdit::F_KvFltTimeEdit() const { return FTimeEdit; }

void TKvFiltreDateEdit::SetF_KvFltTimeEdit(TKvFiltreTimeEdit* edit) { FTimeEdit = edit; }

QString TKvFiltreDateEdit::GetFilterCode(const QString& FieldName, const QString& FilterGroup) const
{
    if (F_FiltreGrubu != FilterGroup)
        return {};
    // Without a linked time edit the date is compared by day. Reading the linked edit's Time
    // raises for text that is no time.
    const platform::TDateTime time = FTimeEdit ? FTimeEdit->Time() : TKvTimeEdit::NoTime;
    return DateFilterCode(FieldName.isEmpty() ? F_FieldName : FieldName, F_FilterType, F_FieldType, DatabaseType,
                          Date(), time);
}

QString TKvFiltreDateEdit::GetTanim() const
{
    return QStringLiteral(
        "Tarih süzgeci: seçilen tarihi (ve eşlendiği saat süzgecinin saatini) alanla "
        "karşılaştıran SQL koşulunu yazar.");
}

// ---- TKvFiltreCalcEdit ---------------------------------------------------------------------------------

QString TKvFiltreCalcEdit::GetFilterCode(const QString& FieldName, const QString& FilterGroup) const
{
    if (F_FiltreGrubu != FilterGroup)
        return {};
    // The list may be run while the edit still has the focus: what is typed counts, not only what
    // was read on leaving.
    return NumberFilterCode(FieldName.isEmpty() ? F_FieldName : FieldName, F_FilterType,
                            hasFocus() ? TextValue() : AsBCD());
}

QString TKvFiltreCalcEdit::GetTanim() const
{
    return QStringLiteral("Sayı süzgeci: girilen sayıyı alanla karşılaştıran SQL koşulunu yazar; 0 süzmez.");
}

// ---- TKvFiltreTimeEdit ---------------------------------------------------------------------------------

QString TKvFiltreTimeEdit::GetFilterCode(const QString& FieldName, const QString& FilterGroup)
{
    // A time paired with a date edit leaves its condition to that date edit, so the time is not
    // written twice.
    if (F_FiltreGrubu != FilterGroup || FDateEdit)
        return {};
    return TimeFilterCode(FieldName.isEmpty() ? F_FieldName : FieldName, F_FilterType, F_FieldType, DatabaseType,
                          Time());
}

QString TKvFiltreTimeEdit::GetTanim() const
{
    return QStringLiteral(
        "Saat süzgeci: girilen saati alanla karşılaştıran SQL koşulunu yazar; bir tarih "
        "süzgeciyle eşlendiğinde koşulu tarih süzgeci yazar.");
}
