// A host program of the library for the tests of what every host gets: started with
// "application" it creates only the library's application object, with "service" a plain
// QApplication and the initialised service component. It prints the texts of Qt's standard OK and
// Cancel buttons, one a line, in UTF-8.
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <cstdio>
#include <cstring>
#include <memory>

#include "general/KvGenelU.h"
#include "platform/ui/Application.h"

namespace {

int PrintStandardButtons()
{
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    const QString texts = box.button(QDialogButtonBox::Ok)->text() + QLatin1Char('\n') +
                          box.button(QDialogButtonBox::Cancel)->text() + QLatin1Char('\n');
    std::fputs(texts.toUtf8().constData(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool service = argc > 1 && std::strcmp(argv[1], "service") == 0;
    if (!service) {
        platform::Application app(argc, argv);
        return PrintStandardButtons();
    }
    QApplication app(argc, argv);
    const auto kvGenel = std::make_unique<TKvGenelCmp>();
    if (argc > 2 && std::strcmp(argv[2], "init") == 0)
        kvGenel->Init(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    return PrintStandardButtons();
}
