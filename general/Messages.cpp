/*
 * Shows information messages, Yes/No questions and confirmations to the user. MesajBilgi is the
 * one display path: the three Exit variants check their condition, focus the control and show the
 * text through it, then either raise EAbort with platform::Abort or return false. Information and
 * Yes/No boxes carry the application's display name in the title; the confirmations use a
 * translated title instead.
 */
#include "general/Messages.h"

#include <QApplication>

#include "general/ControlHelpers.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/MessageBoxes.h"
#include "text/Text.h"

namespace kv {

namespace {

QString ApplicationTitle() { return QApplication::applicationDisplayName(); }

}  // namespace

void MesajBilgi(TJvBalloonHint* balloon, const QString& text, quint16 mesajTipi, QWidget* control)
{
    // A balloon needs all three: a kind other than 1, a control and a balloon. Kind 1, or a
    // missing control or balloon, always falls through to the message box.
    if (mesajTipi != 1 && control && balloon) {
        balloon->ActivateHint(control, text, QStringLiteral("Bilgi"), 5000);
        return;
    }
    platform::ApplicationMessageBox(text, ApplicationTitle() + QStringLiteral(" - Bilgi"),
                                    platform::MB_OK | platform::MB_ICONINFORMATION);
}

void MesajBilgiExit(TJvBalloonHint* balloon, bool kosul, const QString& text, quint16 mesajTipi, QWidget* control)
{
    if (!kosul)
        return;
    SetFocus(control);
    MesajBilgi(balloon, text, mesajTipi, control);
    platform::Abort();
}

void MesajBilgiExitDs(TJvBalloonHint* balloon, TDataSet* dataSet, bool kosul, const QString& text, quint16 mesajTipi,
                      QWidget* control)
{
    if (!kosul)
        return;
    // The dataset's bound controls are enabled again only when they are disabled, so the abort
    // below does not leave them disabled.
    if (dataSet && dataSet->ControlsDisabled())
        dataSet->EnableControls();
    SetFocus(control);
    // With an empty text the control is focused and the action is stopped without any message.
    if (!text.isEmpty())
        MesajBilgi(balloon, text, mesajTipi, control);
    platform::Abort();
}

bool MesajBilgiExitF(TJvBalloonHint* balloon, bool kosul, const QString& text, quint16 mesajTipi, QWidget* control)
{
    // True means the caller may go on; false follows the message and replaces the abort of the
    // other variants.
    if (!kosul)
        return true;
    SetFocus(control);
    MesajBilgi(balloon, text, mesajTipi, control);
    return false;
}

int MesajGosterONAY(quint8 tip, const Ceviri& ceviri)
{
    using namespace platform;
    const auto _ = [&ceviri](const QString& text) { return Cevir(ceviri, text); };
    switch (tip) {
    case 0:
        return ApplicationMessageBox(_(QStringLiteral("Bu kaydı silmek istediğinizden emin misiniz?")),
                                     _(QStringLiteral("Soru")), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    case 1:
        return ApplicationMessageBox(_(QStringLiteral("Kart üzerindeki değişiklikleri kaydetmek ister misiniz?")),
                                     _(QStringLiteral("Soru")), MB_YESNOCANCEL | MB_ICONQUESTION);
    // Any kind other than 0 or 1 shows nothing and answers IDCANCEL, as if the user had cancelled.
    default:
        return IDCANCEL;
    }
}

int MesajYESNO(const QString& text, unsigned flags1, unsigned flags2)
{
    return platform::ApplicationMessageBox(text, ApplicationTitle() + QStringLiteral(" Soru"),
                                           flags1 | flags2 | platform::MB_YESNO);
}

void CheckTCNoB(const QString& tcNo, QWidget* control, const std::function<void(const QString&)>& bildir,
                const Ceviri& ceviri)
{
    // A number that is empty after trimming passes unchecked, so only a filled-in number that
    // fails CheckTCNoA is reported, after the control gets focus.
    if (TrimControls(tcNo).isEmpty() || CheckTCNoA(tcNo))
        return;
    SetFocus(control);
    if (bildir)
        bildir(Cevir(ceviri, QStringLiteral("Girilen TC No geçerli değildir.^M(Bu kontrol internet üzerinde "
                                            "yapılmamıştır.)")));
}

}  // namespace kv
