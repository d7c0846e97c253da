// TKvGenelCmp: the filter settings of list forms, kept per user in IniDizini, and named criteria.
#include <QAction>
#include <QCheckBox>

#include <exception>

#include "components/KvLangComboBox.h"
#include "general/ControlHelpers.h"
#include "general/CustomFilterFields.h"
#include "general/FR_FiltreSiralama.h"
#include "general/KvGenelU.h"
#include "general/ListFilter.h"
#include "general/SortPage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"
#include "platform/ui/InputDialogs.h"
#include "platform/ui/MessageBoxes.h"

namespace {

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
    for (int row = 1; row <= kv::kSortRows; ++row)
        rows.append(host->findChild<T*>(QLatin1String(prefix) + QString::number(row)));
    return rows;
}

// Runs the steps in order; the first error is raised once all have run.
class Steps {
public:
    template <typename F>
    void Run(F step)
    {
        try {
            step();
        } catch (...) {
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

TsGroupBox* TKvGenelCmp::FFormOzelFiltreCreate(const QString& caption, const QString& field, TFieldType fieldType,
                                               TsScrollBox* box, const platform::TKeyPressEvent& onKeyPress,
                                               const QString& group) const
{
    return kv::FFormOzelFiltreCreate({DBCollate(), DatabaseType(), SadeceTarih()}, caption, field, fieldType, box,
                                     onKeyPress, group);
}

void TKvGenelCmp::FFormOzelKriterYukle(QObject* form, const TKvLangComboBox* combo, const QStringList& aliases,
                                       const TDataSet* dataSet, const platform::TKeyPressEvent& onKeyPress,
                                       const QStringList& groups) const
{
    kv::FFormOzelKriterYukle(IniDizini(), {DBCollate(), DatabaseType(), SadeceTarih()}, form, combo, aliases, dataSet,
                             onKeyPress, groups);
}

void TKvGenelCmp::FFormOzellestirmeKaydet(const QObject* form, const QString& suffix) const
{
    if (!form || (kv::HasProperty(form, kCriterionShown) && form->property(kCriterionShown).toBool()))
        return;
    platform::TMemIniFile file(IniDizini() + kv::OperatorFileName(suffix));
    kv::SaveOperators(form, file, FormClass(form));
    file.UpdateFile();
}

void TKvGenelCmp::FFormOzellestirmeYukle(const QObject* form, const QString& suffix) const
{
    if (!form)
        return;
    const platform::TMemIniFile file(IniDizini() + kv::OperatorFileName(suffix));
    kv::LoadOperators(form, file, FormClass(form));
}

void TKvGenelCmp::FFormAyarKaydet(QObject* form, const QString& key) const
{
    if (!form)
        return;
    Steps steps;
    steps.Run([&] {
        const QObject* host = SortHost(form);
        if (host->findChild<TKvLangComboBox*>(QStringLiteral("ComboSIRA1")))
            FFormSiralamaKaydet(host, Rows<TKvLangComboBox>(host, "ComboSIRA"), Rows<QCheckBox>(host, "CheckTERS"),
                                key);
    });
    steps.Run([&] { FFormOzellestirmeKaydet(form, QString()); });
    steps.Run([&] { FFormOzelKriterKaydet(form); });
    // The custom fields go whatever became of their saving.
    FFormFiltreFree(form);
    steps.Finish();
}

void TKvGenelCmp::FFormAyarYukle(QObject* form, const QStringList& aliases, const QStringList& groups,
                                 TDataSet* dataSet, const platform::TKeyPressEvent& onKeyPress, const QString& key)
{
    if (!form)
        return;
    Steps steps;
    const QObject* host = SortHost(form);
    TKvLangComboBox* first = host->findChild<TKvLangComboBox*>(QStringLiteral("ComboSIRA1"));
    if (first)
        steps.Run([&] {
            const QList<TKvLangComboBox*> combos = Rows<TKvLangComboBox>(host, "ComboSIRA");
            FFormSiralamaComboAktar(dataSet, combos);
            FFormSiralamaYukle(host, combos, Rows<QCheckBox>(host, "CheckTERS"), key);
        });
    // The custom fields take their captions from the first sort combo, filled just now.
    steps.Run([&] { FFormOzelKriterYukle(form, first, aliases, dataSet, onKeyPress, groups); });
    steps.Run([&] { FFormOzellestirmeYukle(form, QString()); });
    steps.Finish();
}

void TKvGenelCmp::FFormPopupKriteriKaydet(const QObject* form, const QString& fileName, const QString& section)
{
    if (!form)
        return;
    QString target = section;
    QString problem;
    if (!section.isEmpty()) {
        if (MesajYESNO(_(QStringLiteral("Seçilen kayıt değiştirilsin mi?"))) == platform::IDNO)
            return;
        problem = kv::CriterionNameError(section);
    } else {
        QString name;
        auto* parent = qobject_cast<QWidget*>(const_cast<QObject*>(form));
        if (!platform::InputDialogs::Current().InputQuery(parent, kv::MainWindowCaption(),
                                                          _(QStringLiteral("Kayıt Adı")), name))
            return;
        problem = kv::CriterionNameError(name);
        target = kv::CriterionSection(FormClass(form), name);
    }
    if (!problem.isEmpty()) {
        MesajBilgi(_(problem), 1);
        platform::Abort();
    }
    platform::TMemIniFile criteria(fileName);
    // A new name that is already saved (names compare without letter case) would replace that one.
    if (section.isEmpty() && criteria.SectionExists(target) &&
        MesajYESNO(_(QStringLiteral("Seçilen kayıt değiştirilsin mi?"))) == platform::IDNO)
        return;
    kv::SaveCriterionValues(form, criteria, target);
    criteria.UpdateFile();
    // Each criterion keeps its own operators, also while another criterion's are shown.
    platform::TMemIniFile operators(IniDizini() + kv::OperatorFileName(QStringLiteral("2")));
    kv::SaveOperators(form, operators, target);
    operators.UpdateFile();
}

void TKvGenelCmp::FFormPopupKriteriYukle(QObject* form, const QString& fileName, const QString& section) const
{
    if (!form)
        return;
    const platform::TMemIniFile criteria(fileName);
    const QStringList lines = criteria.ReadSectionValues(section);
    if (auto* clear = qobject_cast<QAction*>(FindComponent(form, QStringLiteral("TemizleA"))))
        emit clear->triggered(clear->isChecked());
    kv::LoadCriterionValues(form, lines, platform::Date());
    const platform::TMemIniFile operators(IniDizini() + kv::OperatorFileName(QStringLiteral("2")));
    // Files of the earlier program keep one set of operators per form: the criterion saved last.
    kv::LoadOperators(form, operators, operators.SectionExists(section) ? section : FormClass(form));
    if (kv::HasProperty(form, kCriterionShown))
        form->setProperty(kCriterionShown, true);
}
