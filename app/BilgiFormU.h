#pragma once
// The element detail window: shown modally for one element, created once and reused.
#include <QDialog>

#include <memory>

namespace Ui {
class TBilgiFormF;
}
class QAction;
class QMenu;
class TImageList;
class TsRichEdit;

// What the detail and group windows share: the main window's caption, Esc to close, and the context
// menu "Kopyala" / "Tümünü Seç" over their text boxes.
class TBilgiPenceresi : public QDialog {
    Q_OBJECT
public:
    // The window's caption becomes the main window's.
    void FormShow();
    // Esc: closes (hides) the window.
    void kapatExecute();

    QMenu* PopupMenu1 = nullptr;
    QAction* EditCopy1 = nullptr;
    QAction* EditSelectAll1 = nullptr;
    QAction* kapat = nullptr;

protected:
    explicit TBilgiPenceresi(QWidget* parent);
    // Once the designed controls exist: prepares the title bar, the form's font and flags, and the
    // context menu with the Esc action; the menu's actions work on the box it was opened over.
    void FormuHazirla(const QList<TsRichEdit*>& kutular);
    void showEvent(QShowEvent* event) override;
};

class TBilgiFormF : public TBilgiPenceresi {
    Q_OBJECT
public:
    explicit TBilgiFormF(QWidget* parent = nullptr);
    ~TBilgiFormF() override;

    // Fills the heading and value labels from the record of atomic number t (1 to 116), then the
    // class description. Any other t raises platform::Exception and leaves the window as it was.
    void DetayDoldur(int t);

    // The form's controls, as designed (Label1 ... Label16, LabelBaslik, sRichEdit2, sRichEdit3, ...).
    const std::unique_ptr<Ui::TBilgiFormF> ui;
};

extern TBilgiFormF* BilgiFormF;

// Shared by the detail and group windows.
namespace BilgiFormOrtak {

// Caption of the main window ("AnaF" among the top-level windows, else the window's own parent);
// empty when there is none.
QString AnaPencereBasligi(const QWidget* form);
// The main window's picture list "Image3232" when it exists, else a list of the form's own.
TImageList* Resimler(QWidget* form);

}  // namespace BilgiFormOrtak
