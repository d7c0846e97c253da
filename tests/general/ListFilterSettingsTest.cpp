// Saving and loading a list form's settings with the component's part given directly: every step
// runs whatever became of the one before.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "components/KvFiltreEdit.h"
#include "components/KvLangComboBox.h"
#include "general/ListFilter.h"
#include "platform/core/Exceptions.h"

namespace {

// A form with the first row of a sort page and one customised text filter edit.
struct SortedForm {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    TKvFiltreEdit* edit = new TKvFiltreEdit(window.get());

    SortedForm()
    {
        (new TKvLangComboBox(window.get()))->setObjectName("ComboSIRA1");
        edit->setObjectName("EditADI");
        edit->F_FieldName = "T.ADI";
        edit->F_Customized = true;
    }
};

}  // namespace

TEST(ListFilterSettings, AFailingSortPageStopsNeitherTheOperatorsNorTheOtherSteps)
{
    QTemporaryDir dir;
    QStringList log;
    kv::FiltreAyarOrtami ortam;
    ortam.folder = dir.path() + "/";
    ortam.saveSort = [&](const QObject* host, const QList<TKvLangComboBox*>& combos, const QList<QCheckBox*>&,
                         const QString& key) {
        log << "save " + key;
        EXPECT_EQ(combos.value(0), host->findChild<TKvLangComboBox*>("ComboSIRA1"));
        throw platform::EConvertError("sort page");
    };
    ortam.fillSort = [&](TDataSet*, const QList<TKvLangComboBox*>&) {
        log << "fill";
        throw platform::EConvertError("no fields");
    };
    ortam.loadSort = [&](const QObject*, const QList<TKvLangComboBox*>&, const QList<QCheckBox*>&, const QString&) {
        log << "load";
    };

    {
        SortedForm saved;
        saved.edit->F_FilterType = KvFiltreEdit::ftLike2;
        EXPECT_THROW(kv::FFormAyarKaydet(ortam, saved.window.get(), "K"), platform::EConvertError);
    }
    SortedForm loaded;
    ASSERT_NE(loaded.edit->F_FilterType, KvFiltreEdit::ftLike2);
    EXPECT_THROW(kv::FFormAyarYukle(ortam, loaded.window.get(), {"T"}, {""}, nullptr, {}, "K"),
                 platform::EConvertError);
    // The rows are not loaded into combos that could not be filled; the operators come back.
    EXPECT_EQ(log, QStringList({"save K", "fill"}));
    EXPECT_EQ(loaded.edit->F_FilterType, KvFiltreEdit::ftLike2);
}
