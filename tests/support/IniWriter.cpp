// A second program for the tests of files that two programs write: it writes into an ini file through
// one of the program's writers, or holds a file's lock until it is killed.
//   IniWriter ini|mem|store <file> <prefix> <count>  numbered keys through TIniFile, one TMemIniFile
//                                                    (UpdateFile after each key) or the value store
//   IniWriter storeset <file> <name> <value>        one value through a value store loaded from the file
//   IniWriter listform <folder> A|B <count>         a list form's operators and custom fields
//   IniWriter criterion <folder> <prefix> <count>   named criteria <prefix><n> into <folder>/Kriter.ini
//   IniWriter skin <folder> - <count>               the skin settings dialog's save
//   IniWriter layout <file.agr> - <count>           a grid's layout
//   IniWriter placement <file> <section> <count>    a window's placement
//   IniWriter hold <file> [<ms>]                     until killed, or for ms milliseconds
// <count> is a number of saves, or "until:<file>": saves until that file exists.
// A write that fails prints its message to stderr and ends the program with the code 3.
// Started by root with INI_WRITER_AS_NOBODY set, it runs as the user nobody once it is loaded, so that
// its own folder need not be open to that user.
#include <QApplication>
#include <QFile>
#include <QThread>
#include <QVBoxLayout>

#include <grp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "components/KVRXDBGrid.h"
#include "components/KVRXDBGridLayout.h"
#include "components/KvFiltreEdit.h"
#include "components/KvSkinSetting.h"
#include "components/KvStorage.h"
#include "components/sSkinManagerKV.h"
#include "general/CustomFilterFields.h"
#include "general/ListFilter.h"
#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"
#include "platform/core/Tag.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryData.h"
#include "platform/ui/FormPlacement.h"
#include "platform/ui/MessageBoxes.h"

namespace {

// Two list forms: the class name is the section of their settings.
class ListeAF : public QWidget {
    Q_OBJECT
};
class ListeBF : public QWidget {
    Q_OBJECT
};

// Every question is answered yes (replacing a named criterion).
class YesBoxes : public platform::MessageBoxes {
public:
    int Show(const QString&, const QString&, unsigned) override { return platform::IDYES; }
};

// A list form with a customised filter edit and a custom field.
void AddFilterControls(QWidget* form)
{
    auto* edit = new TKvFiltreEdit(form);
    edit->setObjectName(QStringLiteral("EditAD"));
    edit->F_Customized = true;
    edit->F_FilterType = KvFiltreEdit::ftLike1;
    edit->SetText(QStringLiteral("Ankara"));  // a criterion keeps only filled edits
    auto* box = new QWidget(form);
    box->setObjectName(QStringLiteral("SCRL_OZEL"));
    auto* custom = new TKvFiltreEdit(box);
    custom->setObjectName(QStringLiteral("OzelAlan1"));
    platform::SetTag(custom, kv::kCustomFieldFirstTag);
    custom->F_FieldName = QStringLiteral("SEHIR");
}

// Runs save(n) count times, or until the stop file exists (at least once).
void Repeat(const QString& count, const std::function<void(int)>& save)
{
    if (count.startsWith(QLatin1String("until:"))) {
        const QString stop = count.mid(6);
        for (int n = 0; n == 0 || (!QFile::exists(stop) && n < 1000000); ++n)
            save(n);
        return;
    }
    for (int n = 0, end = count.toInt(); n < end; ++n)
        save(n);
}

int Run(const QStringList& args)
{
    const QString mode = args.value(1);
    const QString file = args.value(2);
    if (mode == QLatin1String("hold") && (args.size() == 3 || args.size() == 4)) {
        const platform::IniFileLock lock(file);
        std::printf("locked\n");
        std::fflush(stdout);
        if (args.size() == 4) {
            QThread::msleep(args[3].toULong());
            return 0;
        }
        for (;;)
            QThread::sleep(1);
    }
    if (args.size() != 5)
        return 2;
    const QString name = args[3];
    const QString count = args[4];
    YesBoxes yes;
    const platform::ScopedInstall<platform::MessageBoxes> boxes(&yes);
    const QString folder = file.endsWith(QLatin1Char('/')) ? file : file + QLatin1Char('/');
    if (mode == QLatin1String("ini")) {
        platform::TIniFile ini(file);
        Repeat(count, [&](int n) { ini.WriteInteger(QStringLiteral("Keys"), name + QString::number(n), n); });
    } else if (mode == QLatin1String("mem")) {
        platform::TMemIniFile ini(file);
        Repeat(count, [&](int n) {
            ini.WriteInteger(QStringLiteral("Mem"), name + QString::number(n), n);
            ini.UpdateFile();
        });
    } else if (mode == QLatin1String("store")) {
        TKvValueStore store;
        store.Active = true;
        store.FileName = file;
        Repeat(count, [&](int n) {
            store.WriteValue(name + QString::number(n), n);
            store.SaveToFile();
        });
    } else if (mode == QLatin1String("storeset")) {
        TKvValueStore store;
        store.Active = true;
        store.FileName = file;
        store.LoadFromFile();
        store.WriteValue(name, count);
        store.SaveToFile();
    } else if (mode == QLatin1String("listform")) {
        std::unique_ptr<QWidget> form(name == QLatin1String("A") ? static_cast<QWidget*>(new ListeAF)
                                                                 : static_cast<QWidget*>(new ListeBF));
        AddFilterControls(form.get());
        Repeat(count, [&](int) {
            kv::FFormOzellestirmeKaydet(folder, form.get(), QString());
            kv::FFormOzelKriterKaydet(folder, form.get());
        });
    } else if (mode == QLatin1String("criterion")) {
        ListeAF form;
        AddFilterControls(&form);
        Repeat(count, [&](int n) {
            kv::FFormPopupKriteriKaydet(folder, {}, &form, folder + QStringLiteral("Kriter.ini"),
                                        QStringLiteral("ListeAF|") + name + QString::number(n));
        });
    } else if (mode == QLatin1String("skin")) {
        TsSkinManagerKV manager;
        manager.IniFolder = file;
        TKvSkinSettingF dialog;
        dialog.SkinManager = &manager;
        dialog.FormShow();
        Repeat(count, [&](int) { dialog.sBitBtn1Click(); });
    } else if (mode == QLatin1String("layout")) {
        TJvMemoryData table;
        table.AddFieldDef(QStringLiteral("ID"), ftInteger);
        table.AddFieldDef(QStringLiteral("AD"), ftString, 30);
        table.Open();
        TDataSource source;
        source.SetDataSet(&table);
        QWidget window;
        auto* grid = new TKVRXDBGrid(&window);
        grid->setObjectName(QStringLiteral("Liste"));
        grid->SetDataSource(&source);
        (new QVBoxLayout(&window))->addWidget(grid);
        Repeat(count, [&](int) {
            if (!SaveGridLayout(grid, file))
                throw std::runtime_error("layout not saved");
        });
    } else if (mode == QLatin1String("placement")) {
        QWidget window;
        window.setObjectName(name);
        window.setGeometry(40, 50, 300, 200);
        TJvAppIniFileStorage storage;
        storage.FileName = file;
        TJvFormPlacement placement(&window);
        placement.SetAppStorage(&storage);
        Repeat(count, [&](int) { placement.SaveFormPlacement(); });
    } else {
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (std::getenv("INI_WRITER_AS_NOBODY") && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
        return 99;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        return Run(app.arguments());
    } catch (const platform::Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().toLocal8Bit().constData());
        return 3;
    }
}

#include "IniWriter.moc"
