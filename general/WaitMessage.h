#pragma once
// The wait message of long queries, without the component: the host's wait form or a panel in the
// middle of the form. While it shows, the form takes no input and its actions are disabled, but
// nothing on it turns grey; a message box or dialog over the form still takes keys and clicks.
// TKvGenelCmp's methods of the same names forward to them.
#include <QString>

#include "text/Ceviri.h"

class QObject;
class QWidget;
class TDataSet;

namespace kv {

// Shows the text (empty: the translated "Lütfen Bekleyiniz...") in the wait form's label "RxLabel1"
// when there is a wait form, else in a panel "PanelFILTRE" in the middle of the form. Never raises.
void FFormFiltreBasla(QObject* bekleForm, QWidget* form, QObject* actionList, const QString& text,
                      const Ceviri& ceviri);
// Ends the wait message: the form takes input again and only the actions the wait disabled come
// back. Never raises.
void FFormFiltreBitir(QObject* bekleForm, QWidget* form, QObject* actionList);
// Ends the wait message, enables the dataset's controls however often they were disabled, then
// stops the current action silently (EAbort).
[[noreturn]] void KvAbort(QObject* bekleForm, QWidget* form, QObject* actionList, TDataSet* dataSet);

}  // namespace kv
