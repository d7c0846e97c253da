// Skin style sheets of any bytes: applied to the application while a few controls are polished,
// measured and painted, and taken back again by the skin of the program's own look.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/SkinManager.h"
#include "tests/fuzz/FuzzApplication.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The controls keep the places they are given (no layout): whatever sizes a sheet asks for, they are
// painted at the size of the picture. Under the "Windows" style: Fusion paints through antialiased
// paths that Qt fills on its thread pool, which under the sanitizers costs some 30 ms a picture.
struct Host {
    TsSkinManager manager;
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("Tamam"), &window);
    QLineEdit* edit = new QLineEdit(QStringLiteral("Değer"), &window);

    Host()
    {
        QApplication::setStyle(QStringLiteral("Windows"));
        window.resize(120, 80);
        button->setGeometry(4, 4, 112, 32);
        edit->setGeometry(4, 42, 112, 32);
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
    host.window.ensurePolished();
    (void)host.button->sizeHint();
    (void)host.edit->sizeHint();
    QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
    host.window.render(&image);
    host.manager.SetSkinName(TsSkinManager::InternalSkin);
    FUZZ_ASSERT(qApp->styleSheet().isEmpty());
    // What the changes posted (styles to delete, polish and update requests) goes at once, as the
    // program's event loop would take it: left, it piles up over the run.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
