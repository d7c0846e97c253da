#pragma once
// IKvGenel: what the components ask of the program's service component (TKvGenelCmp implements it).
// The service component stands a layer above the components (it builds list forms from them), so a
// component reaches it through this interface, handed to it in its public KvGenel field. A
// component given none does without: it skips what needs the service and never fails for it.
#include <QByteArray>
#include <QString>

#include "platform/db/DatabaseType.h"

class QWidget;
class TJvDBGrid;

class IKvGenel {
public:
    virtual ~IKvGenel() = default;

    // Translation of a Turkish text (the text itself without a language table).
    virtual QString _(const QString& text) const = 0;
    // Folders, each ending in "/": the program folder, the per-user settings folder, the grid layout
    // folder and the per-user temporary folder (the last three created when missing).
    virtual QString ProgramDizini() const = 0;
    virtual QString IniDizini() const = 0;
    virtual QString GridDizini() const = 0;
    virtual QString TempDizini() const = 0;
    // The marker file whose presence switches the developer tools on.
    virtual QString DilCikarmaIsaretDosyasi() const = 0;
    // The SQL dialect of the program's database.
    virtual TDatabaseType DatabaseType() const = 0;
    // An information message (balloon on the control, or a message box).
    virtual void MesajBilgi(const QString& text, quint16 mesajTipi = 0, QWidget* control = nullptr) = 0;
    // Translates every caption and hint of a form.
    virtual void ControlDilYukle(QWidget* form) = 0;
    // Text encryption with a password (the exports' protected cells).
    virtual QByteArray MadSifrele(const QByteArray& text, const QByteArray& password) const = 0;
    // Shows a control in a temporary modal window under a title; returns the dialog's result
    // (QDialog::Accepted for OK).
    virtual int PanelFormGoster(QWidget* control, const QString& title, bool boyutKoru) = 0;
    // Shows a read-only full-screen copy of the grid modally.
    virtual void GridTamEkran(TJvDBGrid* grid) = 0;

protected:
    IKvGenel() = default;
    IKvGenel(const IKvGenel&) = default;
    IKvGenel& operator=(const IKvGenel&) = default;
};
