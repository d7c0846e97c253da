// The ini reader: any bytes load; written back unchanged, every line keeps its bytes (line ends
// become CR LF); what a key was written with reads back.
#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString path = fuzz::WriteFile(bytes);
    platform::TMemIniFile ini(path);
    for (const QString& section : ini.ReadSections()) {
        FUZZ_ASSERT(ini.SectionExists(section));
        for (const QString& key : ini.ReadSection(section))
            FUZZ_ASSERT(ini.ValueExists(section, key));
    }

    ini.UpdateFile();
    const QByteArray written = fuzz::ReadFile(path);
    const platform::TextEncoding encoding = platform::DetectEncoding(bytes);
    if (encoding != platform::TextEncoding::Utf16LE && encoding != platform::TextEncoding::Utf16BE) {
        const bool bom = encoding == platform::TextEncoding::Utf8Bom;
        QByteArray expected = bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        // The same lines, each as it was, each ended by CR LF.
        const qsizetype n = bytes.size();
        for (qsizetype start = bom ? 3 : 0; start < n;) {
            qsizetype end = start;
            while (end < n && bytes[end] != '\n' && bytes[end] != '\r')
                ++end;
            expected += bytes.mid(start, end - start) + "\r\n";
            start = end + ((end + 1 < n && bytes[end] == '\r' && bytes[end + 1] == '\n') ? 2 : 1);
        }
        FUZZ_ASSERT(written == expected);
    }
    // Read again, the document is the same, and writing it again changes nothing.
    platform::TMemIniFile again(path);
    FUZZ_ASSERT(again.GetStrings() == ini.GetStrings());
    again.UpdateFile();
    FUZZ_ASSERT(fuzz::ReadFile(path) == written);

    try {
        ini.WriteString(QStringLiteral(" Fuzz "), QStringLiteral("Anahtar"), QStringLiteral("değer"));
        FUZZ_ASSERT(ini.ReadString(QStringLiteral("fuzz"), QStringLiteral(" ANAHTAR")) == QStringLiteral("değer"));
    } catch (const platform::Exception&) {
        std::abort();  // a plain key is always accepted
    }
    return 0;
}
