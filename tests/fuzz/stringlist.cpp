// String lists and the code-page rule: lines read alike by every reader, delimited texts that read
// back as the list they came from.
#include "platform/core/StringList.h"
#include "platform/core/CodePage.h"
#include "tests/fuzz/FuzzSupport.h"

using platform::TStringList;

namespace {

QStringList Lines(const TStringList& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines << list.Strings(i);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    // The code-page rule gives the same lines to a reader of the whole text and to one of lines.
    const QString decoded = platform::DecodeText(bytes);
    QStringList texts;
    for (const platform::TextLine& line : platform::DecodeLines(bytes))
        texts << line.text;
    FUZZ_ASSERT(platform::SplitLines(decoded) == texts);

    // Text, comma and delimited forms read back as the same lines.
    TStringList list;
    list.SetText(fuzz::Units(data, size));
    const QStringList lines = Lines(list);
    TStringList again;
    again.SetText(list.Text());
    FUZZ_ASSERT(Lines(again) == lines);
    again.SetCommaText(list.CommaText());
    FUZZ_ASSERT(Lines(again) == lines);
    list.Delimiter = QLatin1Char(';');
    list.QuoteChar = QLatin1Char('\'');
    list.StrictDelimiter = true;
    again.Delimiter = list.Delimiter;
    again.QuoteChar = list.QuoteChar;
    again.StrictDelimiter = true;
    again.SetDelimitedText(list.DelimitedText());
    FUZZ_ASSERT(Lines(again) == lines);

    for (int i = 0; i < list.Count(); ++i) {
        const QString name = list.Names(i);
        if (!name.isEmpty())
            FUZZ_ASSERT(list.IndexOfName(name) <= i);
    }
    return 0;
}
