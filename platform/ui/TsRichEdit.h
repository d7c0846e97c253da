#pragma once
// TsRichEdit: the skin pack's rich edit as the application's windows use it: a read-only box whose
// text is a list of lines (paragraphs) that the program clears and adds to one by one; long lines
// wrap. Its context menu, when one is set, is shown on a right click.
#include <QStringList>
#include <QTextEdit>

class QMenu;

class TsRichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TsRichEdit(QWidget* parent = nullptr);

    // Lines.Clear and Lines.Add: an empty line is a line like any other.
    void Clear();
    void Add(const QString& line);
    void AddLines(const QStringList& lines);
    const QStringList& Lines() const { return lines_; }

    // The context menu (PopupMenu); nullptr shows none.
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    QMenu* PopupMenu() const { return popupMenu_; }

signals:
    // Emitted before the context menu opens, so that its actions know which box they act on.
    void PopupOpening(TsRichEdit* edit);

protected:
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QStringList lines_;
    QMenu* popupMenu_ = nullptr;
};
