#pragma once
// TAboutF: the about window: program name and version, the program's picture, the maker's contact
// block with web and e-mail links, and a ticker that shows the staff list line by line.
#include <QDialog>
#include <QStringList>

#include <memory>

class QAction;
class QLabel;
class QTimer;
class TKVAbout;

namespace Ui {
class TAboutF;
}

class TAboutF : public QDialog {
    Q_OBJECT
public:
    explicit TAboutF(QWidget* parent = nullptr);
    ~TAboutF() override;

    int CurrentIndex = 0;  // the next ticker line
    TKVAbout* KvAbout1 = nullptr;

    // Takes over the component's texts and staff lines and translates the window.
    void Hazirla(TKVAbout* about);

    void LabelTeamClick();
    void TimerTeamTimer();
    void sLabel1Click(QLabel* sender);  // the web labels
    void sLabel8Click(QLabel* sender);  // the e-mail labels
    void KapatExecute();

    // The lines of the staff list (MemoTeam).
    QStringList TeamLines() const;
    QTimer* TimerTeam() const { return timerTeam_; }

private:
    QString Tr(const QString& text) const;
    void EndTicker();

    std::unique_ptr<Ui::TAboutF> ui_;
    QTimer* timerTeam_ = nullptr;
    QAction* kapat_ = nullptr;
};
