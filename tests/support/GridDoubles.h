#pragma once
// For the data grid's tests: a service component whose folders lie in a temporary folder and which
// records the modal panels and full-screen views it is asked for; grid commands that record what the
// grid and its popup menu ask for instead of opening dialogs and files; a window showing a grid; and
// a way to act on a modal window while it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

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

// A shown, active window filled by a TKVRXDBGrid named "Liste" over the source, with the service
// component, the grid focused.
class GridWindow {
public:
    GridWindow(TDataSource* source, IKvGenel* service, QSize size)
    {
        auto* layout = new QVBoxLayout(&window);
        grid = new TKVRXDBGrid(&window);
        grid->setObjectName("Liste");
        grid->KvGenel = service;
        grid->SetDataSource(source);
        layout->addWidget(grid);
        window.resize(size);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        grid->setFocus();
    }

    // Puts the current cell on the column and record (the window active again, as after a modal
    // one) and lets the grid paint: the editors are laid over the focused cell as it paints.
    void Cell(int column, int row)
    {
        grid->DataSet()->SetRecNo(row + 1);
        grid->SetSelectedIndex(column);
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        Paint();
    }
    void Paint()
    {
        grid->viewport()->repaint();
        QCoreApplication::processEvents();
    }

    QWidget window;
    TKVRXDBGrid* grid;
};

// Runs f on the modal window once it shows, made active (as a user's click would); f sends its keys
// to the widgets themselves, as the window system may not have moved its focus yet.
inline void OnModal(std::function<void(QDialog*)> f)
{
    QTimer::singleShot(0, [f] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QApplication::setActiveWindow(dialog);
        f(dialog);
    });
}

// The wheel turned down by that many notches (up for a negative number) over the grid's cells, or
// over the widget given (an editor lying on them), at its middle; the grid then paints.
inline void TurnWheel(GridWindow& view, int notches, QWidget* over = nullptr)
{
    QWidget* target = over ? over : view.grid->viewport();
    const QPoint at = target->rect().center();
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    view.Paint();
}

// A right click at a point of the grid's cells, in the window system's order: the press, the context
// menu, the release.
inline void RightClickCell(TKVRXDBGrid* grid, QPoint at)
{
    QWidget* viewport = grid->viewport();
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent context(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &context);
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, at);
}

}  // namespace testsupport
