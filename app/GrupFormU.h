#pragma once
// The group description window: shown modally for one group family, created once by the main
// window and reused.
#include <memory>

#include "app/BilgiFormU.h"

namespace Ui {
class TGrupFormF;
}

class TGrupFormF : public TBilgiPenceresi {
    Q_OBJECT
public:
    // The six texts that serve the group header labels.
    enum class TGrup { Grup1A, Grup2A, GrupB, Grup3A6A, Grup7A, Grup8A };

    explicit TGrupFormF(QWidget* parent = nullptr);
    ~TGrupFormF() override;

    // Writes the heading and the whole text of a group (the window is shown by the caller).
    void GrupYaz(TGrup grup);

private:
    // The form's controls, as designed (GrupBaslik, sRichEdit1, ...).
    const std::unique_ptr<Ui::TGrupFormF> ui;
};

// Heading and text lines of a group ('' lines included).
QString GrupBasligi(TGrupFormF::TGrup grup);
QStringList GrupSatirlari(TGrupFormF::TGrup grup);
