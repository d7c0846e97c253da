// The read-only rich edit: its lines stand far enough apart for their glyphs.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextLayout>

#include "platform/ui/Fonts.h"
#include "platform/ui/TsRichEdit.h"

TEST(TsRichEdit, LinesDoNotOverlapTheirGlyphs)
{
    platform::LoadWindowsFonts();
    TsRichEdit edit;
    edit.setStyleSheet(QStringLiteral("TsRichEdit { font: bold 11px \"Tahoma\"; }"));
    edit.resize(300, 200);
    const QString line = QStringLiteral("İğneada, Çığ ve Ürgüp yöresindeki şişe üretimi; İzmir'de yağ ve gıda.");
    edit.AddLines({QString(), line, line + QLatin1Char(' ') + line});
    edit.show();

    // From the top of a dotted capital to the bottom of a descender.
    const int ink = QFontMetrics(edit.font()).tightBoundingRect(QStringLiteral("İÜğgy")).height();
    QList<qreal> tops;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const qreal blockTop = edit.document()->documentLayout()->blockBoundingRect(block).top();
        for (int i = 0; i < layout->lineCount(); ++i)
            tops << blockTop + layout->lineAt(i).y();
    }
    ASSERT_GE(tops.size(), 4);  // the long line wraps
    for (int i = 1; i < tops.size(); ++i)
        EXPECT_GE(tops[i] - tops[i - 1], ink) << "line " << i;
}
