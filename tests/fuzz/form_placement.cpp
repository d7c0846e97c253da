// Placement files of any bytes: a placement read is one a window can take (a size within the
// screen's reach, no overflow), and a window restored from the file and shown stands where the file
// says when that is within reach, else where it stood.
#include <QWidget>

#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"
#include "platform/ui/FormPlacement.h"
#include "tests/fuzz/FuzzApplication.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Application();
    const QString file = fuzz::WriteFile(fuzz::Bytes(data, size), "TKartF.ini");
    std::optional<TJvFormPlacement::Stored> placement;
    try {
        placement = TJvFormPlacement::ReadPlacement(platform::TMemIniFile(file), QStringLiteral("KartF"));
    } catch (const platform::Exception&) {
        return 0;
    }
    QWidget window;
    window.setObjectName(QStringLiteral("KartF"));
    window.move(50, 60);
    window.resize(200, 100);
    if (placement) {
        const QRect r = placement->rect;
        FUZZ_ASSERT(r.width() > 0 && r.height() > 0 && r.width() <= 32767 && r.height() <= 32767);
        FUZZ_ASSERT(qAbs(r.left()) <= 32767 && qAbs(r.top()) <= 32767);
    }
    auto* storage = new TJvAppIniFileStorage(&window);
    storage->FileName = file;
    auto* restore = new TJvFormPlacement(&window);
    restore->SetAppStorage(storage);
    restore->RestoreFormPlacement();
    window.show();
    const bool placed = placement && TJvFormPlacement::Reachable(&window, placement->rect);
    FUZZ_ASSERT(window.isMaximized() == (placed && placement->maximized));
    if (!window.isMaximized()) {
        FUZZ_ASSERT(window.pos() == (placed ? placement->rect.topLeft() : QPoint(50, 60)));
        FUZZ_ASSERT(window.size() == (placed ? placement->rect.size() : QSize(200, 100)));
    }
    return 0;
}
