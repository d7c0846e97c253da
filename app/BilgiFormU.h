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

class TBilgiFormF : public QDialog {
    Q_OBJECT
public:
    explicit TBilgiFormF(QWidget* parent = nullptr);
    ~TBilgiFormF() override;

    // Fills the heading and value labels from the record of atomic number t (1 to 116), then the
    // class description. Any other t raises platform::Exception and leaves the window as it was.
    void DetayDoldur(int t);

    // The window's caption becomes the main window's.
    void FormShow();
    // Esc: closes (hides) the window.
    void kapatExecute();

    // The form's controls, as designed (Label1 ... Label16, LabelBaslik, sRichEdit2, sRichEdit3, ...).
    const std::unique_ptr<Ui::TBilgiFormF> ui;

    QMenu* PopupMenu1 = nullptr;
    QAction* EditCopy1 = nullptr;
    QAction* EditSelectAll1 = nullptr;
    QAction* kapat = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TBilgiFormF* BilgiFormF;

// Shared by the detail and group windows.
namespace BilgiFormOrtak {

// Caption of the main window ("AnaF" among the top-level windows, else the window's own parent);
// empty when there is none.
QString AnaPencereBasligi(const QWidget* form);
// The main window's picture list "Image3232" when it exists, else a list of the form's own.
TImageList* Resimler(QWidget* form);
// Prepares the title bar, the form's font and flags, and the context menu "Kopyala" / "Tümünü Seç"
// with the Esc action; the menu's actions work on the box it was opened over.
struct FormEylemleri {
    QMenu* PopupMenu1;
    QAction* EditCopy1;
    QAction* EditSelectAll1;
    QAction* kapat;
};
FormEylemleri FormuHazirla(QDialog* form, const QList<TsRichEdit*>& kutular);

}  // namespace BilgiFormOrtak
