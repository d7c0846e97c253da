#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/IniFile.h"
#include "platform/core/StringList.h"
#include "tests/support/FileFaults.h"

using platform::TIniFile;
using platform::TMemIniFile;

namespace {

class IniFile : public ::testing::Test {
protected:
    QString Path(const char* name = "test.ini") const { return dir.filePath(QString::fromLatin1(name)); }
    void Write(const QByteArray& bytes, const char* name = "test.ini")
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Read(const char* name = "test.ini") const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(IniFile, LookupsIgnoreCaseAndTheFirstDuplicateWins)
{
    Write(
        "; comment\r\n"
        "[Main]\r\n"
        "  Name = First value  \r\n"
        "name=second\r\n"
        "broken line without separator\r\n"
        "=no key\r\n"
        "[main]\r\n"
        "Other=from the duplicate section\r\n"
        "[Unclosed\r\n"
        "[Empty]\r\n");
    TMemIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("MAIN", "NAME", "d"), "First value");
    EXPECT_EQ(ini.ReadString("main", "other", "d"), "d");
    EXPECT_EQ(ini.ReadString("Unclosed", "x", "d"), "d");
    EXPECT_TRUE(ini.SectionExists("EMPTY"));
    EXPECT_FALSE(ini.SectionExists("Unclosed"));
    EXPECT_TRUE(ini.ValueExists("Main", "NaMe"));
    EXPECT_FALSE(ini.ValueExists("Main", "broken line without separator"));
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Main", "Empty"}));
    EXPECT_EQ(ini.ReadSection("main"), (QStringList{"Name", "name"}));
    EXPECT_EQ(ini.ReadSectionValues("Main"), (QStringList{"Name=First value", "name=second"}));
    // ASCII folding only: the Turkish dotless ı is not "I".
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("maın")));
}

TEST_F(IniFile, TypedValues)
{
    Write(
        "[N]\r\nhex=$1F\r\nchex=0x10\r\nneg=-42\r\nbad=12a\r\nbig=99999999999\r\n"
        "t=1\r\nf=0\r\nweird=7\r\nword=True\r\nfl=1,5\r\ndot=1.5\r\n");
    platform::TFormatSettings turkish;
    platform::ScopedFormatSettings guard(turkish);
    TMemIniFile ini(Path());
    EXPECT_EQ(ini.ReadInteger("N", "hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("N", "chex", 0), 16);
    EXPECT_EQ(ini.ReadInteger("N", "neg", 0), -42);
    EXPECT_EQ(ini.ReadInteger("N", "bad", 5), 5);
    EXPECT_EQ(ini.ReadInteger("N", "big", 5), 5);
    EXPECT_EQ(ini.ReadInteger("N", "missing", 5), 5);
    EXPECT_TRUE(ini.ReadBool("N", "t", false));
    EXPECT_FALSE(ini.ReadBool("N", "f", true));
    EXPECT_TRUE(ini.ReadBool("N", "weird", false));
    EXPECT_TRUE(ini.ReadBool("N", "word", true));  // not an integer: the default
    EXPECT_FALSE(ini.ReadBool("N", "word", false));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "fl", 0), 1.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "dot", -1), -1);  // "." is no decimal separator here

    ini.WriteBool("W", "b", true);
    ini.WriteInteger("W", "i", -7);
    ini.WriteFloat("W", "f", 2.25);
    EXPECT_EQ(ini.ReadSectionValues("W"), (QStringList{"b=1", "i=-7", "f=2,25"}));
}

TEST_F(IniFile, RoundTripKeepsOrderCommentsAndWritesCrLf)
{
    Write("; keep me\n[B]\nz=1\na=2\n\n[A]\nx=old\n");
    TMemIniFile ini(Path());
    ini.WriteString("b", "A", "changed");  // replaced in place, spelling of the file kept
    ini.WriteString("B", "new", "3");      // after the last key, before the blank line
    ini.WriteString("a", "x", "new");
    ini.WriteString("C", "k", "v");
    ini.UpdateFile();
    EXPECT_EQ(Read(), QByteArray("; keep me\r\n[B]\r\nz=1\r\na=changed\r\nnew=3\r\n\r\n[A]\r\nx=new\r\n\r\n"
                                 "[C]\r\nk=v\r\n"));

    TMemIniFile again(Path());
    EXPECT_EQ(again.ReadSections(), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(again.ReadSection("B"), (QStringList{"z", "a", "new"}));
}

// Runs of comments and of blank lines (a file of many is held compactly) keep their lines and
// places: a new key goes before a section's closing blank lines, after its comments.
TEST_F(IniFile, RunsOfCommentsAndBlankLinesKeepTheirPlaces)
{
    Write("; one\n;two\n\n  \n[S]\na=1\n; note\n; more\n\n\n[T]\nb=2\n");
    TMemIniFile ini(Path());
    EXPECT_EQ(ini.GetStrings(),
              (QStringList{"; one", ";two", "", "  ", "[S]", "a=1", "; note", "; more", "", "", "[T]", "b=2"}));
    ini.WriteString("S", "c", "3");
    ini.UpdateFile();
    EXPECT_EQ(Read(), QByteArray("; one\r\n;two\r\n\r\n  \r\n[S]\r\na=1\r\n; note\r\n; more\r\nc=3\r\n\r\n\r\n"
                                 "[T]\r\nb=2\r\n"));
}

TEST_F(IniFile, EraseSectionAndDeleteKey)
{
    Write("[A]\r\nk=1\r\nK=2\r\nj=3\r\n[B]\r\nx=1\r\n[a]\r\nk=dup\r\n");
    TMemIniFile ini(Path());
    ini.DeleteKey("a", "k");
    EXPECT_FALSE(ini.ValueExists("A", "k"));  // every line of the key goes
    EXPECT_EQ(ini.ReadSection("A"), (QStringList{"j"}));
    ini.EraseSection("A");
    EXPECT_FALSE(ini.SectionExists("A"));  // both sections of that name
    EXPECT_EQ(ini.ReadSections(), (QStringList{"B"}));
    EXPECT_EQ(ini.ReadString("B", "x"), "1");
    ini.WriteString("A", "n", "v");
    EXPECT_EQ(ini.ReadSections(), (QStringList{"B", "A"}));
}

TEST_F(IniFile, LegacyWindows1254AndBomFiles)
{
    const QByteArray cp1254 = "[Ayar]\r\nBa\xFEl\xFD\xF0\xFD=\xDE\xFEk\xFD\r\n";  // "Başlığı=Şşkı" in Windows-1254
    Write(cp1254);
    TMemIniFile legacy(Path());
    EXPECT_EQ(legacy.ReadString("AYAR", QStringLiteral("Başlığı")), QStringLiteral("Şşkı"));
    legacy.UpdateFile();  // unchanged lines keep their bytes; new ones are UTF-8
    EXPECT_EQ(Read(), cp1254);
    legacy.WriteString("Ayar", QStringLiteral("Yeni"), QStringLiteral("ğ"));
    legacy.UpdateFile();
    EXPECT_EQ(Read(), cp1254 + QStringLiteral("Yeni=ğ\r\n").toUtf8());
    TMemIniFile mixed(Path());
    EXPECT_EQ(mixed.ReadString("Ayar", QStringLiteral("Başlığı")), QStringLiteral("Şşkı"));
    EXPECT_EQ(mixed.ReadString("Ayar", QStringLiteral("Yeni")), QStringLiteral("ğ"));

    TMemIniFile store(Path("store.ini"), platform::TIniEncoding::Utf8Bom);
    store.WriteString("KvStored", "A", "ç");
    store.UpdateFile();
    EXPECT_EQ(Read("store.ini"), QByteArray("\xEF\xBB\xBF[KvStored]\r\nA=\xC3\xA7\r\n"));
    TMemIniFile reread(Path("store.ini"));  // a file with the mark keeps it
    reread.WriteString("KvStored", "B", "1");
    reread.UpdateFile();
    EXPECT_TRUE(Read("store.ini").startsWith("\xEF\xBB\xBF[KvStored]\r\nA="));
}

// One bad byte in a UTF-8 file spoils its own line only, and writing another key changes no byte
// of any line it did not touch (line ends become CR LF).
TEST_F(IniFile, OneBadByteKeepsTheRestOfAUtf8File)
{
    const QByteArray bytes = QStringLiteral("; Türkçe açıklama\r\n[Şehir]\r\nAd = İstanbul \r\n").toUtf8() +
                             "Bozuk=a\xFF\xC3\r\n" + QStringLiteral("Kısa=ğüşiöç\r\n").toUtf8();
    Write(bytes);
    for (bool through : {false, true}) {
        std::unique_ptr<platform::TCustomIniFile> ini;
        if (through)
            ini = std::make_unique<TIniFile>(Path());
        else
            ini = std::make_unique<TMemIniFile>(Path());
        EXPECT_EQ(ini->ReadString(QStringLiteral("Şehir"), "AD"), QStringLiteral("İstanbul"));
        EXPECT_EQ(ini->ReadString(QStringLiteral("Şehir"), QStringLiteral("Kısa")), QStringLiteral("ğüşiöç"));
        ini->WriteString("Diger", "k", "v");
        ini->UpdateFile();
        EXPECT_EQ(Read(), bytes + "\r\n[Diger]\r\nk=v\r\n");
        Write(bytes);
    }
}

TEST_F(IniFile, NamesAreTrimmedOnReadAsOnWrite)
{
    TMemIniFile ini(Path());
    ini.WriteString(" Bölüm ", " anahtar ", "1");
    EXPECT_EQ(ini.ReadString(" Bölüm ", " anahtar "), "1");
    EXPECT_EQ(ini.ReadString("Bölüm", "anahtar"), "1");
    EXPECT_TRUE(ini.SectionExists("\tBölüm"));
    EXPECT_TRUE(ini.ValueExists("Bölüm ", " anahtar"));
    EXPECT_EQ(ini.ReadSection(" Bölüm"), QStringList{"anahtar"});
    EXPECT_EQ(ini.ReadSectionValues("Bölüm "), QStringList{"anahtar=1"});
    ini.DeleteKey(" Bölüm", "anahtar ");
    EXPECT_FALSE(ini.ValueExists("Bölüm", "anahtar"));
    ini.EraseSection(" Bölüm ");
    EXPECT_FALSE(ini.SectionExists("Bölüm"));
}

TEST_F(IniFile, TextThatWouldBreakTheFileIsRefused)
{
    TMemIniFile ini(Path());
    EXPECT_THROW(ini.WriteString("S", "k", "two\nlines"), platform::Exception);
    EXPECT_THROW(ini.WriteString("S\r", "k", "v"), platform::Exception);
    EXPECT_THROW(ini.WriteString("S", "a=b", "v"), platform::Exception);
    EXPECT_THROW(ini.WriteString("S", " ", "v"), platform::Exception);
    EXPECT_THROW(ini.WriteString("S", "[x]", "v"), platform::Exception);
    EXPECT_THROW(ini.WriteString("S", ";x", "v"), platform::Exception);
    EXPECT_FALSE(ini.SectionExists("S"));

    // Section names typed by users may hold "]" and still read back.
    ini.WriteString("Form|a]b", "k", "v");
    ini.UpdateFile();
    TMemIniFile again(Path());
    EXPECT_EQ(again.ReadString("form|A]B", "k"), "v");
}

TEST_F(IniFile, MemIniFileWritesOnlyOnUpdate)
{
    TMemIniFile ini(Path());
    ini.WriteString("S", "k", "v");
    EXPECT_FALSE(QFile::exists(Path()));
    ini.UpdateFile();
    EXPECT_EQ(Read(), QByteArray("[S]\r\nk=v\r\n"));

    ini.Clear();
    ini.SetStrings({"[X]", "a=1"});
    EXPECT_EQ(ini.ReadString("x", "A"), "1");
    EXPECT_EQ(ini.GetStrings(), (QStringList{"[X]", "a=1"}));
    ini.Rename(Path("other.ini"), true);  // missing file: empty
    EXPECT_FALSE(ini.SectionExists("X"));
}

// A memory file writes back only what was changed through it: keys another writer saved since it
// was read stay, its own keys, erased keys and erased sections go over them. After Clear (or
// SetStrings) it is the whole file.
TEST_F(IniFile, MemIniFileUpdateAppliesOnlyItsOwnChangesToTheFileAsItIsNow)
{
    Write("[S]\r\nk=1\r\ngone=x\r\n[Old]\r\na=1\r\n");
    TMemIniFile mine(Path());
    TMemIniFile other(Path());
    other.WriteString("S", "k", "2");
    other.WriteString("New", "b", "2");
    other.UpdateFile();
    TIniFile direct(Path());
    direct.WriteString("Old", "later", "3");  // after mine was read: erasing Old takes it too

    mine.WriteString("S", "mine", "m");
    mine.DeleteKey("S", "gone");
    mine.EraseSection("Old");
    mine.UpdateFile();
    EXPECT_EQ(Read(), QByteArray("[S]\r\nk=2\r\nmine=m\r\n[New]\r\nb=2\r\n"));
    EXPECT_EQ(mine.ReadString("New", "b"), "2");  // it now holds the file as written

    other.Clear();
    other.WriteString("Only", "c", "1");
    other.UpdateFile();
    EXPECT_EQ(Read(), QByteArray("[Only]\r\nc=1\r\n"));
}

TEST_F(IniFile, DirectWriteGoesToDiskAtOnceAndSeesOtherWriters)
{
    TIniFile first(Path());
    first.WriteString("S", "a", "1");
    EXPECT_EQ(Read(), QByteArray("[S]\r\na=1\r\n"));

    TIniFile second(Path());
    second.WriteString("S", "b", "2");
    // The first object reads the file the second one replaced, and does not undo its key.
    EXPECT_EQ(first.ReadString("S", "b"), "2");
    first.WriteString("S", "c", "3");
    EXPECT_EQ(Read(), QByteArray("[S]\r\na=1\r\nb=2\r\nc=3\r\n"));
}

TEST_F(IniFile, DirectReadSeesFilesReplacedByOtherWriters)
{
    Write("[S]\r\na=1\r\n");
    TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("S", "a"), "1");
    // This process's whole-file writer (string lists, value stores): seen at once.
    platform::SaveBytesToFile(Path(), "[S]\r\na=2\r\n");
    EXPECT_EQ(ini.ReadString("S", "a"), "2");
    // Replaced as another program would replace it: seen within moments.
    QSaveFile other(Path());
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[S]\r\na=3\r\n");
    ASSERT_TRUE(other.commit());
    QElapsedTimer waited;
    waited.start();
    while (ini.ReadString("S", "a") != "3" && waited.elapsed() < 2000)
        QThread::msleep(1);
    EXPECT_EQ(ini.ReadString("S", "a"), "3");
}

TEST_F(IniFile, WriteFailureRaisesAndKeepsTheFile)
{
    TIniFile missingFolder(dir.filePath(QStringLiteral("no/such/x.ini")));
    EXPECT_THROW(missingFolder.WriteString("S", "k", "v"), platform::Exception);
    EXPECT_FALSE(missingFolder.SectionExists("S"));  // the object does not claim what the file lacks

    Write("[S]\r\nk=old\r\n");
    TIniFile ini(Path());
    {
        testsupport::ScopedFileSizeLimit full(8);
        EXPECT_THROW(ini.WriteString("S", "k", "new"), platform::Exception);
    }
    EXPECT_EQ(Read(), QByteArray("[S]\r\nk=old\r\n"));
    EXPECT_EQ(ini.ReadString("S", "k"), "old");
}

namespace {

QProcess* StartWriter(const QStringList& args)
{
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(TABULIX_INI_WRITER), args);
    return process;
}

void Finish(QProcess* p, const QString& what)
{
    ASSERT_TRUE(p->waitForFinished(120000)) << what.toStdString();
    ASSERT_EQ(p->exitStatus(), QProcess::NormalExit) << what.toStdString();
    ASSERT_EQ(p->exitCode(), 0) << what.toStdString() << ": " << p->readAllStandardError().constData();
}

// Keys <prefix>0 .. <prefix><count - 1> missing from a section.
int LostKeys(const TMemIniFile& ini, const QString& section, const QString& prefix, int count)
{
    int lost = 0;
    for (int i = 0; i < count; ++i)
        lost += ini.ReadString(section, prefix + QString::number(i)) != QString::number(i);
    return lost;
}

}  // namespace

namespace {

struct TwoWriters {
    const char* mode;
    const char* first;
    const char* second;
    const char* section;
};

// Two programs write 500 numbered keys each into dir/real.ini, through the names given.
void RunTwoWriters(const QTemporaryDir& dir, std::initializer_list<TwoWriters> rows)
{
    const QString real = dir.filePath("real.ini");
    for (const auto& row : rows) {
        const QString what = QStringLiteral("%1 through %2 and %3").arg(row.mode, row.first, row.second);
        QFile::remove(real);
        std::unique_ptr<QProcess> a(StartWriter({row.mode, dir.filePath(row.first), "a", "500"}));
        std::unique_ptr<QProcess> b(StartWriter({row.mode, dir.filePath(row.second), "b", "500"}));
        Finish(a.get(), what);
        Finish(b.get(), what);
        TMemIniFile ini(real);
        EXPECT_EQ(LostKeys(ini, row.section, "a", 500) + LostKeys(ini, row.section, "b", 500), 0) << what.toStdString();
        EXPECT_EQ(ini.ReadSection(row.section).size(), 1000) << what.toStdString();
        EXPECT_FALSE(QFile::exists(real + ".lock")) << what.toStdString();
    }
}

}  // namespace

// Two programs writing numbered keys into one file through TIniFile or TMemIniFile keep every key of
// both.
TEST_F(IniFile, TwoProgramsWritingOneFileLoseNoKey)
{
    RunTwoWriters(dir, {{"ini", "real.ini", "real.ini", "Keys"}, {"mem", "real.ini", "real.ini", "Mem"}});
}

// A writer through a symbolic link and one through its target share the target's lock; the link
// stays a link.
TEST_F(IniFile, WritersThroughALinkAndItsTargetShareOneLock)
{
    ASSERT_TRUE(QFile::link("real.ini", Path("link.ini")));
    RunTwoWriters(dir, {{"ini", "link.ini", "real.ini", "Keys"}, {"mem", "link.ini", "real.ini", "Mem"}});
    EXPECT_TRUE(QFileInfo(Path("link.ini")).isSymLink());
    EXPECT_EQ(QFileInfo(Path("link.ini")).symLinkTarget(), Path("real.ini"));
}

// Each of the program's writers of settings files, saving again and again while another program
// writes keys into the same file, keeps every key of the other; two programs saving named criteria
// into one criteria file keep every criterion of both.
TEST_F(IniFile, EveryWriterKeepsTheKeysOfAnotherProgram)
{
    const struct {
        const char* what;
        const char* mode;
        const char* target;  // "" for the folder
        const char* name;
        QString file;
        QString section;  // one the writer writes
    } rows[] = {
        {"memory file", "mem", "shared.ini", "m", "shared.ini", "Mem"},
        {"list form operators", "listform", "", "A", "FilterCustCriter.ini", "ListeAF"},
        {"list form custom fields", "listform", "", "A", "FilterCustField.ini", "ListeAF"},
        {"named criteria", "criterion", "", "c", "Kriter.ini", "ListeAF|c0"},
        {"named criteria operators", "criterion", "", "c", "FilterCustCriter2.ini", "ListeAF|c0"},
        {"skin settings", "skin", "", "-", "Skin_" + QSysInfo::machineHostName() + ".ini", "SKIN"},
        {"grid layout", "layout", "Liste.agr", "-", "Liste.agr", "ID"},
        {"window placement", "placement", "place.ini", "AnaForm", "place.ini", "AnaForm"},
        {"value store", "store", "store.ini", "v", "store.ini", "KvStored"},
    };
    int row = 0;
    for (const auto& r : rows) {
        QDir folder(dir.filePath(QString::number(row++)));
        ASSERT_TRUE(folder.mkpath("."));
        const QString file = folder.filePath(r.file);
        const QString stop = folder.filePath("stop");
        const QString target = *r.target ? folder.filePath(r.target) : folder.path() + '/';
        std::unique_ptr<QProcess> other(StartWriter({"ini", file, "k", "300"}));
        std::unique_ptr<QProcess> writer(StartWriter({r.mode, target, r.name, "until:" + stop}));
        Finish(other.get(), r.what);
        QFile(stop).open(QIODevice::WriteOnly);
        Finish(writer.get(), r.what);
        const TMemIniFile ini(file);
        EXPECT_EQ(LostKeys(ini, "Keys", "k", 300), 0) << r.what;
        EXPECT_TRUE(ini.SectionExists(r.section)) << r.what << ": " << ini.GetStrings().join('|').toStdString();
    }

    std::unique_ptr<QProcess> a(StartWriter({"criterion", dir.path(), "a", "60"}));
    std::unique_ptr<QProcess> b(StartWriter({"criterion", dir.path(), "b", "60"}));
    Finish(a.get(), "criteria a");
    Finish(b.get(), "criteria b");
    for (const char* file : {"Kriter.ini", "FilterCustCriter2.ini"}) {
        const QStringList sections = TMemIniFile(Path(file)).ReadSections();
        EXPECT_EQ(sections.size(), 120) << file;
        for (const char* prefix : {"a", "b"})
            for (int i = 0; i < 60; ++i)
                EXPECT_TRUE(sections.contains(QStringLiteral("ListeAF|%1%2").arg(prefix).arg(i)))
                    << file << prefix << i;
    }
}

// The lock of a program killed while it held it does not stop the next writer.
TEST_F(IniFile, ALockLeftByAKilledProgramIsTakenOver)
{
    std::unique_ptr<QProcess> holder(StartWriter({"hold", Path()}));
    ASSERT_TRUE(holder->waitForReadyRead(20000));
    ASSERT_EQ(holder->readAllStandardOutput(), "locked\n");
    ASSERT_TRUE(QFile::exists(Path() + ".lock"));
    holder->kill();  // SIGKILL: the lock file stays behind
    ASSERT_TRUE(holder->waitForFinished(20000));
    ASSERT_TRUE(QFile::exists(Path() + ".lock"));

    TIniFile ini(Path());
    ini.WriteString("S", "k", "v");
    EXPECT_EQ(TMemIniFile(Path()).ReadString("S", "k"), "v");
}

// A lock entry that no program can hold (a link, an empty folder, a pipe) is cleared and the write
// goes on at once; what a link pointed to is left alone.
TEST_F(IniFile, ALockEntryThatCannotBeALockIsTakenOver)
{
    Write("keep", "other.txt");
    const QString lock = Path() + ".lock";
    const struct {
        const char* what;
        std::function<bool()> make;
    } rows[] = {
        {"dangling link", [&] { return QFile::link(Path("none"), lock); }},
        {"link to a file", [&] { return QFile::link(Path("other.txt"), lock); }},
        {"empty folder", [&] { return QDir().mkdir(lock); }},
        {"pipe", [&] { return ::mkfifo(QFile::encodeName(lock).constData(), 0644) == 0; }},
    };
    for (const auto& row : rows) {
        for (const bool direct : {true, false}) {
            ASSERT_TRUE(row.make()) << row.what;
            QElapsedTimer timer;
            timer.start();
            if (direct) {
                TIniFile ini(Path());
                EXPECT_NO_THROW(ini.WriteString("S", row.what, "direct")) << row.what;
            } else {
                TMemIniFile ini(Path());
                ini.WriteString("S", row.what, "memory");
                EXPECT_NO_THROW(ini.UpdateFile()) << row.what;
            }
            std::printf("%s (%s): written after %lld ms\n", row.what, direct ? "TIniFile" : "TMemIniFile",
                        static_cast<long long>(timer.elapsed()));
            EXPECT_EQ(TMemIniFile(Path()).ReadString("S", row.what), direct ? "direct" : "memory") << row.what;
            EXPECT_FALSE(QFileInfo::exists(lock) || QFileInfo(lock).isSymLink()) << row.what;
            EXPECT_EQ(Read("other.txt"), "keep") << row.what;
        }
    }
}

namespace {

// The second program's run as the user nobody (setting the umask of its files), or as this user.
struct WriterRun {
    int exitCode = -1;
    QByteArray errors;
};

std::unique_ptr<QProcess> StartAs(const QStringList& args, bool asNobody, mode_t umaskOfFiles = 022)
{
    auto process = std::make_unique<QProcess>();
    process->setChildProcessModifier([umaskOfFiles] { ::umask(umaskOfFiles); });
    if (asNobody) {
        // The writer leaves root itself once loaded: the build folder may be closed to nobody.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("INI_WRITER_AS_NOBODY"), QStringLiteral("1"));
        process->setProcessEnvironment(environment);
    }
    process->start(QStringLiteral(TABULIX_INI_WRITER), args);
    return process;
}

WriterRun Wait(QProcess& process)
{
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardError()};
}

// Each writer kind writes one key, at once: TIniFile, TMemIniFile and the value store.
std::vector<WriterRun> WriteWithEveryKind(const QString& file, bool asNobody)
{
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const char* mode : {"ini", "mem", "store"})
        writers.push_back(StartAs({mode, file, mode, "1"}, asNobody));
    std::vector<WriterRun> runs;
    for (const auto& writer : writers)
        runs.push_back(Wait(*writer));
    return runs;
}

const char* const kKinds[] = {"TIniFile", "TMemIniFile", "value store"};

}  // namespace

// A lock file the writer cannot open (left 0600 by a holder of another user whose umask was 077) is
// no lock: every writer kind refuses, naming it, instead of writing without it. A holder of that kind
// that lets go in time is waited for.
TEST_F(IniFile, ALockTheWriterCannotOpenIsAnErrorNamingIt)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "writing as another user needs root";
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QByteArray before = "[S]\r\nk=v\r\n";
    Write(before);
    ASSERT_EQ(::chmod(QFile::encodeName(Path()).constData(), 0666), 0);
    const QString lock = Path() + ".lock";

    const auto holder = StartAs({"hold", Path()}, false, 077);
    ASSERT_TRUE(holder->waitForReadyRead(20000));
    ASSERT_EQ(holder->readAllStandardOutput(), "locked\n");
    holder->kill();
    ASSERT_TRUE(holder->waitForFinished(20000));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(lock).constData(), &st), 0);
    ASSERT_EQ(st.st_mode & 0777, 0600u);

    const std::vector<WriterRun> runs = WriteWithEveryKind(Path(), true);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].exitCode, 3) << kKinds[i];
        EXPECT_TRUE(runs[i].errors.contains(QFile::encodeName(lock)))
            << kKinds[i] << ": " << runs[i].errors.constData();
    }
    EXPECT_EQ(Read(), before);

    // As root, the same entry opens and locks.
    EXPECT_NO_THROW(TIniFile(Path()).WriteString("S", "root", "1"));

    const auto brief = StartAs({"hold", Path(), "1500"}, false, 077);
    ASSERT_TRUE(brief->waitForReadyRead(20000));
    const auto writer = StartAs({"ini", Path(), "late", "1"}, true);
    const WriterRun late = Wait(*writer);
    EXPECT_EQ(late.exitCode, 0) << late.errors.constData();
    EXPECT_EQ(Wait(*brief).exitCode, 0);
    EXPECT_EQ(TMemIniFile(Path()).ReadString("Keys", "late0"), "0");
}

// A lock entry that is a folder holding files is never deleted: every writer kind refuses, naming
// it. A lock file holding data is used as the lock and kept with its data.
TEST_F(IniFile, ALockEntryHoldingFilesIsNeverDeleted)
{
    const QByteArray before = "[S]\r\nk=v\r\n";
    Write(before);
    const QString lock = Path() + ".lock";
    ASSERT_TRUE(QDir().mkpath(lock));
    {
        QFile inside(lock + "/belge.txt");
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
        inside.write("data");
    }
    const std::vector<WriterRun> runs = WriteWithEveryKind(Path(), false);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].exitCode, 3) << kKinds[i];
        EXPECT_TRUE(runs[i].errors.contains(QFile::encodeName(lock)))
            << kKinds[i] << ": " << runs[i].errors.constData();
    }
    EXPECT_EQ(testsupport::ReadAll(lock + "/belge.txt"), "data");
    EXPECT_EQ(Read(), before);

    ASSERT_TRUE(QDir(lock).removeRecursively());
    Write("someone's data", "test.ini.lock");
    TIniFile(Path()).WriteString("S", "k2", "v2");
    TMemIniFile mem(Path());
    mem.WriteString("S", "k3", "v3");
    mem.UpdateFile();
    EXPECT_EQ(Read("test.ini.lock"), "someone's data");
    EXPECT_EQ(TMemIniFile(Path()).ReadSection("S"), QStringList({"k", "k2", "k3"}));
}

namespace {

// A writer the system kills at its first rename: when its new copy of the file is complete and not
// yet in the file's place.
std::unique_ptr<QProcess> StartKilledAtRename(const QStringList& args)
{
    auto process = std::make_unique<QProcess>();
    process->setChildProcessModifier([] {
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 3, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        };
        sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            ::_exit(99);
    });
    process->start(QStringLiteral(TABULIX_INI_WRITER), args);
    return process;
}

}  // namespace

// The temporary copies of writers killed while writing are removed by the next writer under the
// lock; what else stands beside the file stays: a live program's copy, another file's, other files.
TEST_F(IniFile, ADeadWritersTemporariesAreRemovedByTheNextWriter)
{
    QByteArray big = "[Big]\r\n";
    for (int i = 0; big.size() < 113 * 1024; ++i)
        big += "satir" + QByteArray::number(i) + "=" + QByteArray(100, 'x') + "\r\n";
    Write(big);
    auto others = [&] {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
        names.removeAll("test.ini");
        names.removeAll("test.ini.lock");
        names.sort();
        return names;
    };
    // Every writer kind, killed with its copy complete, leaves that copy; the next one removes it.
    QStringList leftovers;
    QList<qint64> deadPids;
    for (const char* mode : {"ini", "mem", "store"}) {
        const auto writer = StartKilledAtRename({mode, Path(), "k", "1"});
        ASSERT_TRUE(writer->waitForStarted()) << mode;
        const qint64 pid = writer->processId();
        ASSERT_TRUE(writer->waitForFinished(60000)) << mode;
        ASSERT_EQ(writer->exitStatus(), QProcess::CrashExit) << mode << writer->readAllStandardError().constData();
        deadPids << pid;
        leftovers = others();
        std::printf("%s left behind: %s\n", mode, qPrintable(leftovers.join(' ')));
        ASSERT_EQ(leftovers.size(), 1) << mode;
        EXPECT_GE(QFileInfo(dir.filePath(leftovers.first())).size(), big.size()) << mode;
    }
    EXPECT_EQ(Read(), big);

    // Names of the same form for a live program and for another file, and the user's own files, stay.
    QProcess live;
    live.start("sleep", {"60"});
    ASSERT_TRUE(live.waitForStarted());
    const QString dead = QString::number(deadPids.last());
    QStringList stay = {"test.ini.backup", "test.ini.bak", "test.ini.tmp"};
    const QString first = leftovers.filter("." + dead + "-").value(0);
    if (!first.isEmpty()) {
        stay << QString(first).replace("." + dead + "-", "." + QString::number(live.processId()) + "-");
        stay << QString(first).replace("test.ini", "other.ini");
    }
    for (const QString& name : stay)
        Write("keep", name.toUtf8().constData());
    stay.sort();

    TIniFile(Path()).WriteString("S", "k", "v");
    EXPECT_EQ(others().join(" ").toStdString(), stay.join(" ").toStdString());
    for (const QString& name : stay)
        EXPECT_EQ(Read(name.toUtf8().constData()), "keep") << name.toStdString();

    // The same for a memory file's save.
    Write("copy", leftovers.first().toUtf8().constData());
    TMemIniFile mem(Path());
    mem.WriteString("S", "k2", "v2");
    mem.UpdateFile();
    EXPECT_EQ(others().join(" ").toStdString(), stay.join(" ").toStdString());
    EXPECT_EQ(TMemIniFile(Path()).ReadString("S", "k2"), "v2");
    live.kill();
    live.waitForFinished();
}

// Nested holders of one file in a program share its lock (the value store holds it around a
// document that writes itself under it).
TEST_F(IniFile, NestedHoldersOfOneFileShareItsLock)
{
    const platform::IniFileLock outer(Path());
    TMemIniFile mem(Path());
    mem.WriteString("S", "a", "1");
    mem.UpdateFile();
    TIniFile ini(Path());
    ini.WriteString("S", "b", "2");
    EXPECT_EQ(TMemIniFile(Path()).ReadSection("S"), QStringList({"a", "b"}));
}

// A file above the size limit is refused with a message naming it, not read into memory; one at the
// limit still reads.
TEST_F(IniFile, AFileAboveTheSizeLimitIsRefused)
{
    for (const qint64 size : {platform::kMaxIniFileSize, platform::kMaxIniFileSize + 1}) {
        {
            QFile f(Path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("[S]\r\nk=v\r\n");
            ASSERT_TRUE(f.resize(size));  // the rest NUL bytes: one long unreadable line
        }
        if (size <= platform::kMaxIniFileSize) {
            EXPECT_EQ(TMemIniFile(Path()).ReadString("S", "k"), "v");
            continue;
        }
        for (int kind = 0; kind < 2; ++kind) {
            try {
                if (kind == 0)
                    TMemIniFile ini(Path());
                else
                    TIniFile ini(Path());
                ADD_FAILURE() << "read a file of " << size << " bytes";
            } catch (const platform::Exception& e) {
                EXPECT_TRUE(e.Message().contains("too large")) << e.Message().toStdString();
                EXPECT_TRUE(e.Message().contains(Path())) << e.Message().toStdString();
            }
        }
    }
}

// A write to a full disk names the cause, and the file keeps what it had.
TEST_F(IniFile, AFullDiskIsNamedAsTheCause)
{
    const QString mountPoint = dir.filePath("full");
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting a small file system needs root: " << std::strerror(errno);
    struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount2(path.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(mountPoint)};
    const QString path = mountPoint + "/test.ini";
    TIniFile ini(path);
    ini.WriteString("S", "k", "old");
    try {
        ini.WriteString("S", "big", QString(100 * 1024, QLatin1Char('x')));
        ADD_FAILURE() << "a write to a full disk succeeded";
    } catch (const platform::Exception& e) {
        EXPECT_TRUE(e.Message().contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains("Unknown error")) << e.Message().toStdString();
    }
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("[S]\r\nk=old\r\n"));
    EXPECT_EQ(ini.ReadString("S", "big", "none"), "none");
}
