#include "general/ListFilter.h"

#include <QAction>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>

#include "components/GridHelpers.h"
#include "components/KVRXDBGrid.h"
#include "components/KvAdQuery.h"
#include "components/KvFiltreEdit.h"
#include "components/KvIBQuery.h"
#include "general/ControlHelpers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/IniFile.h"
#include "platform/core/SysUtils.h"
#include "platform/db/SqlLiterals.h"

namespace kv {

QString OperatorFileName(const QString& suffix) { return QStringLiteral("FilterCustCriter%1.ini").arg(suffix); }

bool FiltreGrubundaMi(const QObject* component, const QString& group)
{
    const char* property = qobject_cast<const TKVRXDBGrid*>(component) ? "F_FilterGroup" : "F_FiltreGrubu";
    if (!component || !component->isWidgetType() || !HasProperty(component, property))
        return false;
    return group.trimmed().isEmpty() || component->property(property).toString() == group;
}

bool KvFiltreCompCustomized(const QObject* component)
{
    return component && HasProperty(component, "F_Customized") && component->property("F_Customized").toBool();
}

QString FilterPiece(QObject* component, const QString& group)
{
    QString piece;
    if (auto* text = qobject_cast<TKvFiltreEdit*>(component))
        piece = text->GetFilterCode({}, group);
    else if (auto* date = qobject_cast<TKvFiltreDateEdit*>(component))
        piece = date->GetFilterCode({}, group);
    else if (auto* number = qobject_cast<TKvFiltreCalcEdit*>(component))
        piece = number->GetFilterCode({}, group);
    else if (auto* time = qobject_cast<TKvFiltreTimeEdit*>(component))
        piece = time->GetFilterCode({}, group);
    else if (auto* grid = qobject_cast<TKVRXDBGrid*>(component))
        piece = grid->GetFilterCode(group);
    if (piece.trimmed().isEmpty())
        return {};
    // The pieces are joined into one WHERE clause: none may reach past its own line.
    if (!IsOneExpression(piece))
        throw platform::EConvertError(
            QStringLiteral("The filter of %1 is not one condition: %2").arg(component->objectName(), piece));
    return piece;
}

QString FFormSQLKodAktar(QObject* target, const QObject* form, const QString& group)
{
    QStringList pieces;
    for (QObject* component : ComponentsWithFrames(form))
        if (FiltreGrubundaMi(component, group))
            if (const QString piece = FilterPiece(component, group); !piece.isEmpty())
                pieces.append(piece);
    if (!target) {
        QString text;
        for (const QString& piece : pieces)
            text += piece + QLatin1String("\r\n");
        return text;
    }
    platform::TStringList* sql = nullptr;
    if (auto* adQuery = qobject_cast<TKvAdQuery*>(target))
        sql = &adQuery->SQL;
    else if (auto* ibQuery = qobject_cast<TKvIBQuery*>(target))
        sql = &ibQuery->SQL;
    if (sql)
        for (const QString& piece : pieces)
            sql->Add(piece);
    return {};
}

void FFormTemizle(const QObject* form, const QString& group)
{
    for (QObject* component : ComponentsWithFrames(form)) {
        // The edit's own Enabled: one a program disabled keeps its value.
        const auto* widget = qobject_cast<QWidget*>(component);
        if (!FiltreGrubundaMi(component, group) || widget->testAttribute(Qt::WA_Disabled))
            continue;
        if (auto* text = qobject_cast<TKvFiltreEdit*>(component))
            text->SetText(QString());
        else if (auto* date = qobject_cast<TKvFiltreDateEdit*>(component))
            date->SetDate(0);
        else if (auto* time = qobject_cast<TKvFiltreTimeEdit*>(component))
            time->SetTime(TKvTimeEdit::NoTime);
        else if (auto* number = qobject_cast<TKvFiltreCalcEdit*>(component))
            number->SetAsBCD(platform::TBcd());
    }
}

// ---- Operators ---------------------------------------------------------------------------------------

std::optional<int> ReadOperator(const QString& text, int last)
{
    int value = 0;
    if (!platform::TryStrToInt(text.trimmed(), value) || value < 0 || value > last)
        return std::nullopt;
    return value;
}

std::optional<int> StoredOperator(const QObject* control, const QString& text)
{
    int last = -1;
    if (qobject_cast<const TKvFiltreEdit*>(control))
        last = KvFiltreEdit::ftNotLike2;  // ftIsNull and ftIsNotNull are not restored
    else if (qobject_cast<const TKvFiltreDateEdit*>(control) || qobject_cast<const TKvFiltreCalcEdit*>(control))
        last = KvFiltreEdit::dftIsNotNull;
    return last < 0 ? std::nullopt : ReadOperator(text, last);
}

void SaveOperators(const QObject* form, platform::TCustomIniFile& file, const QString& section)
{
    file.EraseSection(section);
    for (QObject* component : ComponentsWithFrames(form)) {
        const QString name = component->objectName();
        if (name.isEmpty() || !KvFiltreCompCustomized(component))
            continue;
        if (auto* text = qobject_cast<TKvFiltreEdit*>(component))
            file.WriteInteger(section, name, text->F_FilterType);
        else if (auto* date = qobject_cast<TKvFiltreDateEdit*>(component))
            file.WriteInteger(section, name, date->F_FilterType);
        else if (auto* number = qobject_cast<TKvFiltreCalcEdit*>(component))
            file.WriteInteger(section, name, number->F_FilterType);
    }
}

void LoadOperators(const QObject* form, const platform::TCustomIniFile& file, const QString& section)
{
    if (!file.SectionExists(section))
        return;
    for (QObject* component : ComponentsWithFrames(form)) {
        const QString name = component->objectName();
        if (name.isEmpty() || !file.ValueExists(section, name))
            continue;
        const std::optional<int> op = StoredOperator(component, file.ReadString(section, name));
        if (!op)
            continue;
        if (auto* text = qobject_cast<TKvFiltreEdit*>(component))
            text->F_FilterType = KvFiltreEdit::TFilterType(*op);
        else if (auto* date = qobject_cast<TKvFiltreDateEdit*>(component))
            date->F_FilterType = KvFiltreEdit::TDateFilterType(*op);
        else if (auto* number = qobject_cast<TKvFiltreCalcEdit*>(component))
            number->F_FilterType = KvFiltreEdit::TDateFilterType(*op);
    }
}

// ---- Named criteria ----------------------------------------------------------------------------------

QString CriterionSection(const QString& formClass, const QString& name) { return formClass + QLatin1Char('|') + name; }

QString CriterionNameError(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Geçersiz kayıt adı.");
    // The name ends up between "[" and "]" on a line of its own.
    if (name.contains(QLatin1Char(']')) || name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
        return QStringLiteral("Kayıt adında \"]\" işareti ya da satır sonu olamaz.");
    return {};
}

bool IsDateMarker(const QString& text)
{
    const QChar separator = platform::FormatSettings().DateSeparator;
    return text.trimmed() == QLatin1String("11") + separator + QLatin1String("11") + separator + QLatin1String("1111");
}

QString CriterionNumberText(const platform::TBcd& value) { return value.ToShortString(QLatin1Char('.')); }

std::optional<platform::TBcd> ReadCriterionNumber(const QString& text)
{
    platform::TBcd value;
    if (!platform::TBcd::TryParse(text.trimmed(), value, QLatin1Char('.')))
        return std::nullopt;
    return value;
}

namespace {

bool QuotedValue(const QString& text)
{
    return text.size() >= 2 && text.front() == text.back() &&
           (text.front() == QLatin1Char('"') || text.front() == QLatin1Char('\''));
}

}  // namespace

// An ini file drops a value's outer blanks and one pair of quotes around it: such a text is written
// inside double quotes, as the Windows ini functions read it back.
QString CriterionText(const QString& text)
{
    if (text != text.trimmed() || QuotedValue(text))
        return QLatin1Char('"') + text + QLatin1Char('"');
    return text;
}

QString ReadCriterionText(const QString& value)
{
    const QString t = value.trimmed();
    return QuotedValue(t) ? t.mid(1, t.size() - 2) : t;
}

QString CriterionDateText(platform::TDateTime date) { return platform::FloatToStr(date); }

platform::TDateTime ReadCriterionDate(const QString& text, platform::TDateTime today)
{
    QString t = text.trimmed();
    if (t == QLatin1String("Date"))
        return today;
    // Written in the locale of the day it was saved: either decimal separator reads.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    // A day before 30 Dec 1899 is a date too; only a value that names no day is none.
    if (!ok || !platform::IsValidDateTime(value))
        return 0;
    return value;
}

void SaveCriterionValues(const QObject* form, platform::TCustomIniFile& file, const QString& section)
{
    file.EraseSection(section);
    for (QObject* component : ComponentsWithFrames(form)) {
        const QString name = component->objectName();
        if (name.isEmpty())
            continue;
        try {
            if (auto* text = qobject_cast<TKvFiltreEdit*>(component)) {
                if (!text->Text().trimmed().isEmpty())
                    file.WriteString(section, name, CriterionText(text->Text()));
            } else if (auto* number = qobject_cast<TKvFiltreCalcEdit*>(component)) {
                // Any number but 0, which means "no number": a negative bound is a bound too.
                if (!number->AsBCD().IsZero())
                    file.WriteString(section, name, CriterionNumberText(number->AsBCD()));
            } else if (auto* date = qobject_cast<TKvFiltreDateEdit*>(component)) {
                if (IsDateMarker(date->EditText()))
                    file.WriteString(section, name, QStringLiteral("Date"));
                else if (date->Date() != 0)
                    file.WriteString(section, name, CriterionDateText(date->Date()));
            }
        } catch (const std::exception&) {
            // This control is not kept; the others are.
        }
    }
}

void LoadCriterionValues(const QObject* form, const QStringList& lines, platform::TDateTime today)
{
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString value = line.mid(eq + 1);
        QObject* component = FindComponent(form, line.left(eq).trimmed());
        try {
            if (auto* text = qobject_cast<TKvFiltreEdit*>(component))
                text->SetText(ReadCriterionText(value));
            else if (auto* number = qobject_cast<TKvFiltreCalcEdit*>(component))
                number->SetAsBCD(ReadCriterionNumber(value).value_or(platform::TBcd()));
            else if (auto* date = qobject_cast<TKvFiltreDateEdit*>(component))
                date->SetDate(ReadCriterionDate(value, today));
        } catch (const std::exception&) {
            // A value this control cannot hold leaves it as the clearing left it.
        }
    }
}

// ---- Record-audit columns and the filter-options button --------------------------------------------

void FFormYetkiliDuzenle(QWidget* tabSheet, TJvDBGrid* grid)
{
    if (tabSheet) {
        QTabWidget* pages = nullptr;
        for (QWidget* w = tabSheet->parentWidget(); w && !pages; w = w->parentWidget())
            pages = qobject_cast<QTabWidget*>(w);
        if (pages && pages->indexOf(tabSheet) >= 0)
            pages->setTabVisible(pages->indexOf(tabSheet), false);
        else
            tabSheet->hide();
    }
    for (const char* field : {"KAYDEDEN", "DEGISTIREN", "DEGISTIRME_TARIHI"})
        GriddeAlanSakla(grid, QLatin1String(field), false);
}

void FiltreSecenekleriAc(QObject* sender)
{
    // The action lies in the form's action list; the button, on the form's status bar.
    const auto* action = qobject_cast<QAction*>(sender);
    for (QObject* owner = action ? action->parent() : nullptr; owner; owner = owner->parent())
        if (auto* button = qobject_cast<QToolButton*>(FindComponent(owner, QStringLiteral("Button_FiltreKaydet")))) {
            SendDropdownMsg(button);
            return;
        }
}

}  // namespace kv
