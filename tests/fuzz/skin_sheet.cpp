// Skin style sheets of any bytes: applied to the application while a few controls are polished and
// painted, and taken back again by the skin of the program's own look.
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/SkinManager.h"
#include "tests/fuzz/FuzzApplication.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

struct Host {
    TsSkinManager manager;
    QWidget window;

    Host()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QPushButton(QStringLiteral("Tamam")));
        layout->addWidget(new QLineEdit(QStringLiteral("Değer")));
        window.resize(120, 80);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Application();
    static Host host;
    const QString file = fuzz::WriteFile(fuzz::Bytes(data, size), "Deri.qss");
    host.manager.SetSkinDirectory(QFileInfo(file).absolutePath());
    host.manager.SetSkinName(QStringLiteral("Deri"));
    FUZZ_ASSERT(host.manager.SkinName() == QLatin1String("Deri"));
    // A window that the sheet makes larger than a screen is polished, not painted: a picture of
    // that size costs seconds and tells nothing more.
    host.window.ensurePolished();
    const QSize hint = host.window.layout()->totalMinimumSize().expandedTo(host.window.minimumSize());
    if (hint.width() <= 2000 && hint.height() <= 2000) {
        QImage image(120, 80, QImage::Format_ARGB32);
        host.window.render(&image, QPoint(), QRegion(0, 0, 120, 80));
    }
    host.manager.SetSkinName(TsSkinManager::InternalSkin);
    FUZZ_ASSERT(qApp->styleSheet().isEmpty());
    return 0;
}
