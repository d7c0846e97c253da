/*
 * Builds and keeps the filter side of list forms. FFormSQLKodAktar gathers one WHERE piece from
 * each filter control of a group and either returns the pieces as CR LF lines or appends them to a
 * query's SQL; FFormTemizle empties those controls. Operators chosen on customized controls are
 * kept in ini files, under the form's class name or under a named criterion's "class|name"
 * section, and each criterion's control values go to a separate criteria file. FFormAyarKaydet and
 * FFormAyarYukle run the sort, operator and custom-criterion steps through Steps, so one failing
 * step does not stop the others.
 */
#include "general/ListFilter.h"

#include <QAction>
#include <QCheckBox>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>
#include <exception>

#include "components/GridHelpers.h"
#include "components/KVRXDBGrid.h"
#include "components/KvAdQuery.h"
#include "components/KvFiltreEdit.h"
#include "components/KvIBQuery.h"
#include "components/KvLangComboBox.h"
#include "general/ControlHelpers.h"
#include "general/FR_FiltreSiralama.h"
#include "general/Messages.h"
#include "general/SortPage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/IniFile.h"
#include "platform/core/SysUtils.h"
#include "platform/db/SqlLiterals.h"
#include "platform/ui/InputDialogs.h"
#include "platform/ui/MessageBoxes.h"

namespace kv {

// The suffix "2" gives "FilterCustCriter2.ini", which holds the named criteria's operators; an
// empty suffix gives the per-form file "FilterCustCriter.ini".
QString OperatorFileName(const QString& suffix) { return QStringLiteral("FilterCustCriter%1.ini").arg(suffix); }

bool FiltreGrubundaMi(const QObject* component, const QString& group)
{
    // Grids carry the group in F_FilterGroup and the other filter controls in F_FiltreGrubu; only
    // widgets that declare the property take part.
    const char* property = qobject_cast<const TKVRXDBGrid*>(component) ? "F_FilterGroup" : "F_FiltreGrubu";
    if (!component || !component->isWidgetType() || !HasProperty(component, property))
        return false;
    // A blank group matches every filter control; any other group must match exactly as given,
    // untrimmed.
    return group.trimmed().isEmpty() || component->property(property).toString() == group;
}

bool KvFiltreCompCustomized(const QObject* component)
{
    // Only controls with a true F_Customized have their operator saved by SaveOperators.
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
    // A blank piece means the control holds no condition, and it adds nothing.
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
    // ComponentsWithFrames covers the form and its frames, and its order sets the order of the
    // pieces.
    QStringList pieces;
    for (QObject* component : ComponentsWithFrames(form))
        if (FiltreGrubundaMi(component, group))
            if (const QString piece = FilterPiece(component, group); !piece.isEmpty())
                pieces.append(piece);
    // Without a target the pieces come back as text, each followed by CR LF; for example, "A=1"
    // and "B=2" give "A=1\r\nB=2\r\n".
    if (!target) {
        QString text;
        for (const QString& piece : pieces)
            text += piece + QLatin1String("\r\n");
        return text;
    }
    // Only the two query types take the pieces; for any other target they are built and checked,
    // and the result is empty in both cases.
    platform::TStringList* sql = nullptr;
    if (auto* adQuery = qobject_cast<TKvAdQuery*>(target))
        sql = &adQuery->SQL;
    else if (auto* ibQuery = qobject_cast<TKvIBQuery*>(target))
        sql = &ibQuery->SQL;
    // Each piece becomes one SQL line after whatever the query already holds; nothing here clears
    // the SQL.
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
        // FiltreGrubundaMi passes only widgets, so widget is never null here.
        if (!FiltreGrubundaMi(component, group) || widget->testAttribute(Qt::WA_Disabled))
            continue;
        // Each type is emptied in its own way: blank text, date 0, NoTime, or a default TBcd.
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
    // The text must be a whole number from 0 to last; for example, with last 5, " 3 " gives 3,
    // while "6" or "-1" give nothing.
    if (!platform::TryStrToInt(text.trimmed(), value) || value < 0 || value > last)
        return std::nullopt;
    return value;
}

std::optional<int> StoredOperator(const QObject* control, const QString& text)
{
    // Any control other than these three types keeps last at -1, so no operator is restored to it;
    // the time edit is one such control.
    int last = -1;
    if (qobject_cast<const TKvFiltreEdit*>(control))
        last = KvFiltreEdit::ftNotLike2;  // ftIsNull and ftIsNotNull are not restored
    else if (qobject_cast<const TKvFiltreDateEdit*>(control) || qobject_cast<const TKvFiltreCalcEdit*>(control))
        last = KvFiltreEdit::dftIsNotNull;
    return last < 0 ? std::nullopt : ReadOperator(text, last);
}

void SaveOperators(const QObject* form, platform::TCustomIniFile& file, const QString& section)
{
    // The section is erased first, so a control that is no longer customized loses its old entry.
    file.EraseSection(section);
    for (QObject* component : ComponentsWithFrames(form)) {
        const QString name = component->objectName();
        // Unnamed controls are skipped, because the object name is the ini key.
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
    // A missing section leaves every operator as it was.
    if (!file.SectionExists(section))
        return;
    for (QObject* component : ComponentsWithFrames(form)) {
        const QString name = component->objectName();
        if (name.isEmpty() || !file.ValueExists(section, name))
            continue;
        // A value that is not a number, or is out of range, is ignored instead of being cast into
        // the enum.
        const std::optional<int> op = StoredOperator(component, file.ReadString(section, name));
        if (!op)
            continue;
        // Date and number edits share the TDateFilterType range.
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
    // An empty result means the name is acceptable.
    return {};
}

bool IsDateMarker(const QString& text)
{
    const QChar separator = platform::FormatSettings().DateSeparator;
    // The text is 11, 11 and 1111 joined by the current date separator, blanks around it allowed;
    // a date edit showing it is saved as "Date" and reads back as the day of loading.
    return text.trimmed() == QLatin1String("11") + separator + QLatin1String("11") + separator + QLatin1String("1111");
}

// The decimal separator is always ".", so the file reads the same in any locale.
QString CriterionNumberText(const platform::TBcd& value) { return value.ToShortString(QLatin1Char('.')); }

std::optional<platform::TBcd> ReadCriterionNumber(const QString& text)
{
    platform::TBcd value;
    // A value that fails to parse gives nothing, which LoadCriterionValues turns into a zero TBcd,
    // the cleared state.
    if (!platform::TBcd::TryParse(text.trimmed(), value, QLatin1Char('.')))
        return std::nullopt;
    return value;
}

namespace {

bool QuotedValue(const QString& text)
{
    // Quoted means at least two characters with the same '"' or "'" at both ends; a lone '"' is
    // not quoted.
    return text.size() >= 2 && text.front() == text.back() &&
           (text.front() == QLatin1Char('"') || text.front() == QLatin1Char('\''));
}

}  // namespace

// An ini file drops a value's outer blanks and one pair of quotes around it: such a text is written
// inside double quotes, as the Windows ini functions read it back.
QString CriterionText(const QString& text)
{
    // For example, " a" is written as "\" a\"" and "'x'" as "\"'x'\"", so reading drops only the
    // added pair.
    if (text != text.trimmed() || QuotedValue(text))
        return QLatin1Char('"') + text + QLatin1Char('"');
    return text;
}

QString ReadCriterionText(const QString& value)
{
    const QString t = value.trimmed();
    // The value is trimmed, then one pair of matching outer quotes is stripped; "\" a\"" gives "
    // a".
    return QuotedValue(t) ? t.mid(1, t.size() - 2) : t;
}

// The date's day number as FloatToStr writes it, with the locale's decimal separator; the reader
// accepts either separator.
QString CriterionDateText(platform::TDateTime date) { return platform::FloatToStr(date); }

platform::TDateTime ReadCriterionDate(const QString& text, platform::TDateTime today)
{
    QString t = text.trimmed();
    // The word "Date" stands for the day the criterion is loaded.
    if (t == QLatin1String("Date"))
        return today;
    // Written in the locale of the day it was saved: either decimal separator reads.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    // A day before 30 Dec 1899 is a date too; only a value that names no day is none.
    if (!ok || !platform::IsValidDateTime(value))
        return 0;
    // For example, "45000,5" reads as 45000.5, while text that is not a number, or a value outside
    // the valid range, gives 0, the empty date.
    return value;
}

void SaveCriterionValues(const QObject* form, platform::TCustomIniFile& file, const QString& section)
{
    // Erasing first drops the values of controls that are now empty.
    file.EraseSection(section);
    for (QObject* component : ComponentsWithFrames(form)) {
        const QString name = component->objectName();
        if (name.isEmpty())
            continue;
        try {
            if (auto* text = qobject_cast<TKvFiltreEdit*>(component)) {
                // Text made only of blanks is not saved; any other text goes through
                // CriterionText, so its outer blanks survive.
                if (!text->Text().trimmed().isEmpty())
                    file.WriteString(section, name, CriterionText(text->Text()));
            } else if (auto* number = qobject_cast<TKvFiltreCalcEdit*>(component)) {
                // Any number but 0, which means "no number": a negative bound is a bound too.
                if (!number->AsBCD().IsZero())
                    file.WriteString(section, name, CriterionNumberText(number->AsBCD()));
            } else if (auto* date = qobject_cast<TKvFiltreDateEdit*>(component)) {
                // The marker is tested on the shown text before the date value, so it wins over
                // whatever date that text would give.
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
        // eq <= 0 skips lines without "=" and lines starting with it, which have no name.
        if (eq <= 0)
            continue;
        const QString value = line.mid(eq + 1);
        // A name that matches no component gives null; every cast below then fails, and the line
        // is skipped.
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
        // Walks up to the nearest QTabWidget, since a page's direct parent is not the QTabWidget
        // itself.
        for (QWidget* w = tabSheet->parentWidget(); w && !pages; w = w->parentWidget())
            pages = qobject_cast<QTabWidget*>(w);
        // The tab is hidden when the widget is one of its pages; otherwise the widget itself is
        // hidden.
        if (pages && pages->indexOf(tabSheet) >= 0)
            pages->setTabVisible(pages->indexOf(tabSheet), false);
        else
            tabSheet->hide();
    }
    // The three audit columns are hidden in the grid in every case, even without a tab sheet.
    for (const char* field : {"KAYDEDEN", "DEGISTIREN", "DEGISTIRME_TARIHI"})
        GriddeAlanSakla(grid, QLatin1String(field), false);
}

void FiltreSecenekleriAc(QObject* sender)
{
    // The action lies in the form's action list; the button, on the form's status bar.
    const auto* action = qobject_cast<QAction*>(sender);
    // Climbs the action's parent chain and uses the first ancestor that has the button; a sender
    // that is not an action does nothing.
    for (QObject* owner = action ? action->parent() : nullptr; owner; owner = owner->parent())
        if (auto* button = qobject_cast<QToolButton*>(FindComponent(owner, QStringLiteral("Button_FiltreKaydet")))) {
            SendDropdownMsg(button);
            return;
        }
}

// ---- A list form's saved settings --------------------------------------------------------------------

namespace {

// The class name keys the per-form section, so all forms of one class share their saved operators.
QString FormClass(const QObject* form) { return QString::fromLatin1(form->metaObject()->className()); }

// The flag a host form may declare: the operators shown came from a named criterion.
constexpr const char* kCriterionShown = "NesneOzellestirmeYuklendi";

// The sort page's frame, else the form itself.
QObject* SortHost(QObject* form)
{
    QObject* frame = form->findChild<TFR_FiltreSiralama*>(QStringLiteral("FR_FilterSort1"));
    return frame ? frame : form;
}

template <typename T>
QList<T*> Rows(const QObject* host, const char* prefix)
{
    QList<T*> rows;
    // Returns kSortRows entries, named prefix + 1 through prefix + kSortRows, with null for a row
    // not found, so row i always sits at index i - 1.
    for (int row = 1; row <= kSortRows; ++row)
        rows.append(host->findChild<T*>(QLatin1String(prefix) + QString::number(row)));
    return rows;
}

// Runs the steps in order; the first error is raised once all have run.
class Steps {
public:
    template <typename F>
    void Run(F step)
    {
        // Every exception type is caught, so the later steps always run.
        try {
            step();
        } catch (...) {
            // Only the first error is kept; later ones are dropped.
            if (!first_)
                first_ = std::current_exception();
        }
    }
    void Finish() const
    {
        if (first_)
            std::rethrow_exception(first_);
    }

private:
    std::exception_ptr first_;
};

}  // namespace

void FFormOzellestirmeKaydet(const QString& folder, const QObject* form, const QString& suffix)
{
    // While a named criterion's operators are shown, saving is skipped, so they never replace the
    // form's own operators.
    if (!form || (HasProperty(form, kCriterionShown) && form->property(kCriterionShown).toBool()))
        return;
    // folder must end with a path separator; the empty suffix selects the per-form operator file.
    platform::TMemIniFile file(folder + OperatorFileName(suffix));
    SaveOperators(form, file, FormClass(form));
    // UpdateFile writes the in-memory ini to disk; the changes are lost without it.
    file.UpdateFile();
}

void FFormOzellestirmeYukle(const QString& folder, const QObject* form, const QString& suffix)
{
    if (!form)
        return;
    const platform::TMemIniFile file(folder + OperatorFileName(suffix));
    LoadOperators(form, file, FormClass(form));
}

void FFormAyarKaydet(const FiltreAyarOrtami& ortam, QObject* form, const QString& key)
{
    if (!form)
        return;
    // Each step is isolated, so a failed sort save still lets the operators and custom criteria be
    // saved.
    Steps steps;
    steps.Run([&] {
        const QObject* host = SortHost(form);
        // The sort is saved only when the first sort combo exists.
        if (host->findChild<TKvLangComboBox*>(QStringLiteral("ComboSIRA1")))
            ortam.saveSort(host, Rows<TKvLangComboBox>(host, "ComboSIRA"), Rows<QCheckBox>(host, "CheckTERS"), key);
    });
    steps.Run([&] { FFormOzellestirmeKaydet(ortam.folder, form, QString()); });
    steps.Run([&] { FFormOzelKriterKaydet(ortam.folder, form); });
    // The custom fields go whatever became of their saving.
    FFormFiltreFree(form);
    // FFormFiltreFree runs outside Steps, before the first error is rethrown.
    steps.Finish();
}

void FFormAyarYukle(const FiltreAyarOrtami& ortam, QObject* form, const QStringList& aliases, const QStringList& groups,
                    TDataSet* dataSet, const platform::TKeyPressEvent& onKeyPress, const QString& key)
{
    if (!form)
        return;
    Steps steps;
    const QObject* host = SortHost(form);
    // Looked up before the steps, because the custom-criterion step takes it even when it is null.
    TKvLangComboBox* first = host->findChild<TKvLangComboBox*>(QStringLiteral("ComboSIRA1"));
    if (first)
        steps.Run([&] {
            const QList<TKvLangComboBox*> combos = Rows<TKvLangComboBox>(host, "ComboSIRA");
            ortam.fillSort(dataSet, combos);
            ortam.loadSort(host, combos, Rows<QCheckBox>(host, "CheckTERS"), key);
        });
    // The custom fields take their captions from the first sort combo, filled just now.
    steps.Run([&] {
        FFormOzelKriterYukle(ortam.folder, ortam.customFields, form, first, aliases, dataSet, onKeyPress, groups);
    });
    steps.Run([&] { FFormOzellestirmeYukle(ortam.folder, form, QString()); });
    steps.Finish();
}

void FFormPopupKriteriKaydet(const QString& folder, const Ceviri& ceviri, const QObject* form, const QString& fileName,
                             const QString& section)
{
    if (!form)
        return;
    // Translated once, this question serves both the replace path and the duplicate-name check.
    const QString replaceQuestion = Cevir(ceviri, QStringLiteral("Seçilen kayıt değiştirilsin mi?"));
    QString target = section;
    QString problem;
    // A given section means replacing a saved criterion, so the user confirms first; a blank
    // section asks for a new name.
    if (!section.isEmpty()) {
        if (MesajYESNO(replaceQuestion, 0, 0) == platform::IDNO)
            return;
        problem = CriterionNameError(section);
    } else {
        QString name;
        auto* parent = qobject_cast<QWidget*>(const_cast<QObject*>(form));
        if (!platform::InputDialogs::Current().InputQuery(parent, MainWindowCaption(),
                                                          Cevir(ceviri, QStringLiteral("Kayıt Adı")), name))
            return;
        problem = CriterionNameError(name);
        // The section becomes the form's class name, "|" and the name; for example,
        // "TListForm|Mine" for a form of class TListForm.
        target = CriterionSection(FormClass(form), name);
    }
    // A bad name is shown and then ends the operation through platform::Abort, before any file is
    // opened.
    if (!problem.isEmpty()) {
        MesajBilgi(nullptr, Cevir(ceviri, problem), 1, nullptr);
        platform::Abort();
    }
    platform::TMemIniFile criteria(fileName);
    // A new name that is already saved (names compare without letter case) would replace that one.
    if (section.isEmpty() && criteria.SectionExists(target) && MesajYESNO(replaceQuestion, 0, 0) == platform::IDNO)
        return;
    SaveCriterionValues(form, criteria, target);
    criteria.UpdateFile();
    // Each criterion keeps its own operators, also while another criterion's are shown.
    platform::TMemIniFile operators(folder + OperatorFileName(QStringLiteral("2")));
    // The operators go under the same section name in the "2" file, so each criterion finds its
    // own operators by name.
    SaveOperators(form, operators, target);
    operators.UpdateFile();
}

void FFormPopupKriteriYukle(const QString& folder, QObject* form, const QString& fileName, const QString& section)
{
    if (!form)
        return;
    const platform::TMemIniFile criteria(fileName);
    // A missing section gives no lines, and the form ends up just cleared.
    const QStringList lines = criteria.ReadSectionValues(section);
    if (auto* clear = qobject_cast<QAction*>(FindComponent(form, QStringLiteral("TemizleA"))))
        emit clear->triggered(clear->isChecked());
    // platform::Date() gives the day that criteria saved as "Date" take.
    LoadCriterionValues(form, lines, platform::Date());
    const platform::TMemIniFile operators(folder + OperatorFileName(QStringLiteral("2")));
    // Files of the earlier program keep one set of operators per form: the criterion saved last.
    LoadOperators(form, operators, operators.SectionExists(section) ? section : FormClass(form));
    // The flag is set only on a form that declares it; FFormOzellestirmeKaydet then skips saving
    // these operators as the form's own.
    if (HasProperty(form, kCriterionShown))
        form->setProperty(kCriterionShown, true);
}

}  // namespace kv
