#pragma once
// Doubles for the data grid's tests: a service component whose folders lie in a temporary folder and
// which records the modal panels and full-screen views it is asked for, and grid commands that record
// what the grid and its popup menu ask for instead of opening dialogs and files.
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QStringList>

#include <functional>

#include "components/IKvGenel.h"
#include "components/KVRXDBGrid.h"
#include "components/KvGridCommands.h"

namespace testsupport {

class FakeKvGenel : public IKvGenel {
public:
    explicit FakeKvGenel(const QString& folder) : folder_(QDir(folder).absolutePath() + QLatin1Char('/')) {}

    QString _(const QString& text) const override { return text; }
    QString ProgramDizini() const override { return folder_; }
    QString IniDizini() const override { return Made(folder_ + QStringLiteral("Ini/")); }
    QString GridDizini() const override { return Made(folder_ + QStringLiteral("Ini/Grid/")); }
    QString TempDizini() const override { return Made(folder_ + QStringLiteral("TEMP/")); }
    QString DilCikarmaIsaretDosyasi() const override
    {
        return TempDizini() + QStringLiteral("programci_dil_dosyasi.txt");
    }
    TDatabaseType DatabaseType() const override { return dialect; }
    void MesajBilgi(const QString& text, quint16, QWidget*) override { messages << text; }
    void ControlDilYukle(QWidget*) override {}
    QByteArray MadSifrele(const QByteArray& text, const QByteArray&) const override { return text; }
    QString KvUpperCase(const QString& text) const override { return text.toUpper(); }
    int PanelFormGoster(QWidget* control, const QString& title, bool boyutKoru) override
    {
        panelTitles << title;
        panels << control;
        keepSizes << boyutKoru;
        return onPanel ? onPanel(control) : int(QDialog::Accepted);
    }
    void GridTamEkran(TJvDBGrid* grid) override { fullScreen << grid; }

    TDatabaseType dialect = TDatabaseType::dbtFirebird;
    // Stands in for the user while a panel shows; its result is the dialog's.
    std::function<int(QWidget* control)> onPanel;
    QStringList panelTitles, messages;
    QList<QPointer<QWidget>> panels;
    QList<bool> keepSizes;
    QList<QPointer<TJvDBGrid>> fullScreen;

private:
    static QString Made(const QString& folder)
    {
        QDir().mkpath(folder);
        return folder;
    }
    QString folder_;
};

class RecordingGridCommands : public TKvGridCommands {
public:
    void ShowFindDialog(TKVRXDBGrid* grid) override { Record(grid, QStringLiteral("find")); }
    void GridDestroyed(TKVRXDBGrid* grid) override { destroyed << grid; }
    int ShowCustomizeDialog(TKVRXDBGrid* grid) override
    {
        Record(grid, QStringLiteral("customize"));
        return customizeResult;
    }
    void ShowSelectedOutput(TKVRXDBGrid* grid) override { Record(grid, QStringLiteral("output")); }
    void SaveGridLayout(TKVRXDBGrid* grid, const QString& fileName) override
    {
        Record(grid, QStringLiteral("save ") + fileName);
    }
    void LoadGridLayout(TKVRXDBGrid* grid, const QString& fileName) override
    {
        Record(grid, QStringLiteral("load ") + fileName);
    }
    void ExportGridText(TKVRXDBGrid* grid, const QString& baseName, int mode, const QString& password) override
    {
        Record(grid, QStringLiteral("text %1 %2 %3").arg(baseName).arg(mode).arg(password));
    }
    void ExportGridHTML(TKVRXDBGrid* grid, const QString& baseName) override
    {
        Record(grid, QStringLiteral("html ") + baseName);
    }

    QStringList calls;
    QList<const void*> grids, destroyed;
    int customizeResult = QDialog::Accepted;

private:
    void Record(TKVRXDBGrid* grid, const QString& call)
    {
        calls << call;
        grids << grid;
    }
};

using ScopedGridCommands = platform::ScopedInstall<TKvGridCommands>;

}  // namespace testsupport
