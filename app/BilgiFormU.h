#pragma once
// The element detail window: shown modally for one element, created once by the main window and
// reused.
#include <QDialog>

#include <memory>

namespace Ui {
class TBilgiFormF;
}
class QAction;
class QMenu;
class TImageList;
class TsRichEdit;

// What the detail and group windows share: the main window's caption, Esc to close, the context
// menu "Kopyala" / "Tümünü Seç" over their text boxes, and their place on the screen (centred, made
// smaller with scrolling content on a screen smaller than the window).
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

private:
    void IcerigiKaydir();
};

class TBilgiFormF : public TBilgiPenceresi {
    Q_OBJECT
public:
    explicit TBilgiFormF(QWidget* parent = nullptr);
    ~TBilgiFormF() override;

    // Fills the heading and value labels from the record of atomic number t (1 to 116), then the
    // class description. Any other t raises platform::Exception and leaves the window as it was.
    void DetayDoldur(int t);
    // Usage box: Yaz1 clears it and adds the text of tags 1 to 55, Yaz2 adds the text of tags 56 to
    // 116, so that together they leave the clicked element's paragraph.
    void KullanimAlaniYaz1(QObject* sender);
    void KullanimAlaniYaz2(QObject* sender);
    // Class box, from the class label just shown.
    void SinifDetayYaz();

private:
    void KullanimEkle(QObject* sender, int ilk, int son, bool temizle);

    // The form's controls, as designed (Label1 ... Label16, LabelBaslik, sRichEdit2, sRichEdit3, ...).
    const std::unique_ptr<Ui::TBilgiFormF> ui;
};

// Shared by the detail and group windows.
namespace BilgiFormOrtak {

// Caption of the main window ("AnaF" among the top-level windows, else the window's own parent);
// empty when there is none.
QString AnaPencereBasligi(const QWidget* form);
// The main window's picture list "Image3232" when it exists, else a list of the form's own.
TImageList* Resimler(QWidget* form);

}  // namespace BilgiFormOrtak
