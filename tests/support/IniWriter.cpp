// A second program for the tests of files that two programs write: it writes numbered keys into an
// ini file or a value store, or holds a file's lock until it is killed.
//   IniWriter ini|store <file> <prefix> <count>
//   IniWriter hold <file>
#include <QCoreApplication>
#include <QThread>

#include <cstdio>

#include "components/KvStorage.h"
#include "platform/core/IniFile.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    const QString file = args.value(2);
    if (mode == QLatin1String("hold") && args.size() == 3) {
        const platform::IniFileLock lock(file);
        std::printf("locked\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }
    if (args.size() != 5)
        return 2;
    const QString prefix = args[3];
    const int count = args[4].toInt();
    if (mode == QLatin1String("ini")) {
        platform::TIniFile ini(file);
        for (int i = 0; i < count; ++i)
            ini.WriteInteger(QStringLiteral("Keys"), prefix + QString::number(i), i);
        return 0;
    }
    if (mode == QLatin1String("store")) {
        TKvValueStore store;
        store.Active = true;
        store.FileName = file;
        for (int i = 0; i < count; ++i) {
            store.WriteValue(prefix + QString::number(i), i);
            store.SaveToFile();
        }
        return 0;
    }
    return 2;
}
