// Language files: any bytes load, and the indexed lookup answers exactly as a scan of the text, in
// one table that loads file after file.
#include "general/FileSearch.h"
#include "platform/core/Exceptions.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    // One table for the run, loading file after file as the program does.
    static TFileSearch table;
    try {
        table.SetFilename(fuzz::WriteFile(bytes, "dil.lng"));
    } catch (const platform::Exception&) {
        return 0;
    }
    // Keys: the name part of the file's own lines, and a few bytes of the input as they are.
    QStringList keys;
    const QString text = QString::fromUtf8(bytes);
    for (const QString& line : text.split(QLatin1Char('\n')).mid(0, 3))
        keys << line.section(QLatin1Char('='), 0, 0).trimmed() << line.section(QLatin1Char('='), 0, 0);
    keys << fuzz::Units(data, qMin<size_t>(size, 12));
    for (bool caseSensitive : {true, false}) {
        table.SetCaseSensitive(caseSensitive);
        for (const QString& key : keys) {
            const QString indexed = table.Lookup(key, false);
            const qsizetype afterIndexed = table.ScanPosition();
            table.SetPattern(key);
            table.SetScanPosition(0);
            const qsizetype found = table.Find();
            FUZZ_ASSERT(table.DonusDegeri() == indexed);
            FUZZ_ASSERT(found < 0 || table.ScanPosition() == afterIndexed);
        }
    }
    return 0;
}
