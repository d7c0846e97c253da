#pragma once
// Unit Kv_SecCiktiU: the selected-output dialog. The user moves field names of the grid's dataset
// from the available fields (kept in Turkish alphabetical order) to the chosen ones and asks for a
// preview: a list report titled "Liste" with the chosen fields as columns, in the order chosen, each
// as wide as the user made its column in the grid (the fields themselves are not changed). The
// preview prints and saves the report as comma-separated values or text.
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>

#include <memory>

class IKvGenel;
class QListWidget;
class TKVRXDBGrid;

namespace Ui {
class TKv_SecCiktiF;
}

class TKv_SecCiktiF : public QDialog {
    Q_OBJECT

public:
    explicit TKv_SecCiktiF(QWidget* parent = nullptr);
    ~TKv_SecCiktiF() override;

    // The grid whose dataset is listed and its service component; set before showing. Not owned.
    QPointer<TKVRXDBGrid> Grid;
    IKvGenel* KvGenel = nullptr;

    void FormShow();
    void IncludeBtnClick();
    void ExcludeBtnClick();
    void IncAllBtnClick();
    void ExcAllBtnClick();
    void SeTsButtons();
    // The preview: the report of the chosen fields in the preview window, modally.
    void BitBtn2Click();

    // The chosen fields, in order.
    QStringList ChosenFields() const;
    // The report width of each field the grid shows, as measured when the dialog was shown.
    const QHash<QString, int>& ReportWidths() const { return widths_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MoveSelection(QListWidget* from, QListWidget* to);
    void MoveSelected(QListWidget* from, QListWidget* to);
    void MoveAll(QListWidget* from, QListWidget* to);

    std::unique_ptr<Ui::TKv_SecCiktiF> ui_;
    QHash<QString, int> widths_;
};

// Shows the dialog for the grid, modally.
void ExecuteSelectedOutput(TKVRXDBGrid* grid);
