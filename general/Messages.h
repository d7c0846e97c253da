#pragma once
// Information messages and questions to the user: a balloon on the control or a box titled with the
// application's name. The caller translates the texts it gives; the confirmations' own texts go
// through the translation given.
#include <QString>

#include <functional>

#include "text/Ceviri.h"

class QWidget;
class TDataSet;
class TJvBalloonHint;

namespace kv {

// A balloon on the control (kind other than 1, a control and a balloon given), else a message box.
void MesajBilgi(TJvBalloonHint* balloon, const QString& text, quint16 mesajTipi, QWidget* control);
// When the condition holds: focus the control, show the text, then stop the action (EAbort).
void MesajBilgiExit(TJvBalloonHint* balloon, bool kosul, const QString& text, quint16 mesajTipi, QWidget* control);
// When the condition holds: let the dataset's controls show again, focus the control, show the text
// (when there is one), then stop the action (EAbort).
void MesajBilgiExitDs(TJvBalloonHint* balloon, TDataSet* dataSet, bool kosul, const QString& text, quint16 mesajTipi,
                      QWidget* control);
// When the condition holds: focus the control, show the text and return false; else true.
bool MesajBilgiExitF(TJvBalloonHint* balloon, bool kosul, const QString& text, quint16 mesajTipi, QWidget* control);
// Confirmation box: 0 delete, 1 save changes; any other kind answers Cancel unasked.
int MesajGosterONAY(quint8 tip, const Ceviri& ceviri);
// Yes/No question; the flags are or-ed into MB_YESNO.
int MesajYESNO(const QString& text, unsigned flags1, unsigned flags2);
// A filled-in identity number that fails its check digits: focus the control, then tell the user
// through bildir (the check is offline, and the text says so).
void CheckTCNoB(const QString& tcNo, QWidget* control, const std::function<void(const QString&)>& bildir,
                const Ceviri& ceviri);

}  // namespace kv
