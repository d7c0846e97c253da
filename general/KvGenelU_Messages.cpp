// Messages. (Minimal until the balloon and message kinds land: a message box.)
#include "general/KvGenelU.h"
#include "platform/ui/MessageBoxes.h"

void TKvGenelCmp::MesajBilgi(const QString& text, quint16)
{
    platform::ApplicationMessageBox(_(text), _(QStringLiteral("Bilgi")),
                                    platform::MB_OK | platform::MB_ICONINFORMATION);
}
