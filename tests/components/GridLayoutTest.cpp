// Grid layout files on real files in a temporary folder: ".agr" save and load (every key, defaults,
// foreign sections, values out of range, Windows-1254 files), the saved layout under the field names'
// digest found again through the popup menu, legacy 492-byte-record files applied and converted (or
// kept when they belong to other columns), and a save that cannot be written changing nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "components/KVRXDBGrid.h"
#include "components/KVRXDBGridLayout.h"
#include "components/K_KvRxDBGridGenelU.h"
#include "platform/core/IniFile.h"
#include "platform/db/MemoryData.h"
#include "platform/ui/TColor.h"
#include "tests/support/FileFaults.h"
#include "tests/support/GridDoubles.h"

using namespace platform;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using testsupport::ReadAll;

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString FontText(const TFont& f)
{
    return QStringLiteral("%1/%2/%3/%4%5%6%7")
        .arg(f.Name)
        .arg(f.Size)
        .arg(ColorToString(f.Color))
        .arg(f.Bold ? "B" : "")
        .arg(f.Italic ? "I" : "")
        .arg(f.Underline ? "U" : "")
        .arg(f.StrikeOut ? "S" : "");
}

// What a layout file holds of each column, in column order, and the frozen columns.
QStringList Layout(const TKVRXDBGrid& grid)
{
    QStringList lines;
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        const TColumn* c = grid.Columns()[i];
        lines << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(c->FieldName(), ColorToString(c->Color()), c->Visible() ? "shown" : "hidden")
                     .arg(c->Width())
                     .arg(FontText(c->Font()));
    }
    lines << QStringLiteral("fixed %1").arg(grid.FixedCols());
    return lines;
}

// One record of a legacy layout file.
struct LegacyRecord {
    LegacyRecord(const char* field, const QByteArray& title = {}, qint32 w = 64)
        : fieldName(field), caption(title), width(w)
    {}
    QByteArray fieldName, caption;
    qint32 width = 64, color = clWindow, fontColor = clWindowText;
    quint8 visible = 1, readOnly = 0, buttonStyle = 0, style = 0, titleStyle = 0;
    quint16 size = 8, titleSize = 8;
    QByteArray fontName = "MS Sans Serif", titleFontName = "MS Sans Serif";
    int captionLengthByte = -1;  // the length byte as written, when not the caption's length

    QByteArray Bytes() const
    {
        QByteArray r(kLegacyLayoutRecordSize, '\0');
        auto put = [&r](int offset, const QByteArray& text, int lengthByte = -1) {
            r[offset] = char(lengthByte >= 0 ? lengthByte : text.size());
            r.replace(offset + 1, qMin<qsizetype>(text.size(), 50), text.left(50));
        };
        auto int32 = [&r](int offset, qint32 v) {
            for (int i = 0; i < 4; ++i)
                r[offset + i] = char((quint32(v) >> (8 * i)) & 0xFF);
        };
        put(0, titleFontName);
        r[52] = char(titleSize & 0xFF);
        r[53] = char(titleSize >> 8);
        r[54] = char(titleStyle);
        int32(56, clNavy);
        int32(60, clBtnFace);
        put(64, caption, captionLengthByte);
        put(115, fontName);
        r[166] = char(size & 0xFF);
        r[167] = char(size >> 8);
        int32(168, fontColor);
        r[172] = char(style);
        int32(176, color);
        int32(180, width);
        r[184] = char(visible);
        put(185, fieldName);
        r[236] = char(readOnly);
        r[237] = char(buttonStyle);
        return r;
    }
};

struct GridLayoutFiles : ::testing::Test {
    QTemporaryDir dir;
    testsupport::FakeKvGenel service{dir.path()};
    TJvMemoryData table;
    TDataSource source;
    QWidget window;
    TKVRXDBGrid* grid = nullptr;
    QString base;  // the layout name the popup menu would hand over, ".ini"

    void SetUp() override
    {
        table.AddFieldDef("ID", ftInteger);
        table.AddFieldDef("AD", ftString, 30);
        table.AddFieldDef(QStringLiteral("ŞEHİR"), ftString, 30);
        table.AddFieldDef("TARIH", ftDate);
        table.AddFieldDef("TUTAR", ftBCD, 2);
        table.AddFieldDef("NOTLAR", ftMemo);
        table.Open();
        source.SetDataSet(&table);
        grid = NewGrid(window);
        base = service.GridDizini() + "TListeF_Liste.ini";
    }
    TKVRXDBGrid* NewGrid(QWidget& parent)
    {
        auto* layout = new QVBoxLayout(&parent);
        auto* g = new TKVRXDBGrid(&parent);
        g->setObjectName("Liste");
        g->KvGenel = &service;
        g->SetDataSource(&source);
        layout->addWidget(g);
        return g;
    }
    TColumn* Column(const QString& field) const
    {
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i]->FieldName() == field)
                return grid->Columns()[i];
        return nullptr;
    }
    QString Agr() const { return QString(base).replace(".ini", ".agr"); }
};

TEST_F(GridLayoutFiles, SavedLayoutLoadsBackWithEveryKeyAndKeepsForeignSections)
{
    // An earlier file: a field this grid no longer shows, and an old section of one it does.
    WriteAll(Agr(), "[ESKI_ALAN]\r\nINDEX=3\r\n[AD]\r\nWIDTH=5\r\nOZEL=1\r\n");
    WriteAll(base, LegacyRecord("ID").Bytes());  // a legacy file under the name: replaced
    Column("ŞEHİR")->SetIndex(0);
    Column("AD")->SetColor(clRed);
    Column("AD")->SetWidth(120);
    Column("AD")->SetFont({"DejaVu Sans", 11, clMaroon, true, false, true, false});
    Column("TUTAR")->SetColor(0xFFF4EA);
    Column("TARIH")->SetVisible(false);
    Column("NOTLAR")->SetFont({"DejaVu Serif", 9, clHighlightText, false, true, false, true});
    grid->SetFixedCols(2);

    ASSERT_TRUE(SaveGridLayout(grid, base));
    EXPECT_FALSE(QFile::exists(base));
    const QByteArray bytes = ReadAll(Agr());
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF[ESKI_ALAN]\r\nINDEX=3\r\n"));
    EXPECT_TRUE(
        bytes.contains("\r\n[AD]\r\nINDEX=2\r\nCOLOR=clRed\r\nVISIBLE=1\r\nWIDTH=120\r\nFONT_NAME=DejaVu Sans\r\n"
                       "FONT_COLOR=clMaroon\r\nFONT_SIZE=11\r\nFONT_BOLD=1\r\nFONT_ITALIC=0\r\n"
                       "FONT_UNDERLINE=1\r\nFONT_STRIKEOUT=0\r\n\r\n[TARIH]\r\nINDEX=3\r\nCOLOR=clWindow\r\n"
                       "VISIBLE=0\r\n"));
    EXPECT_TRUE(bytes.contains("[TUTAR]\r\nINDEX=4\r\nCOLOR=$00FFF4EA\r\n"));
    EXPECT_TRUE(bytes.contains("FONT_COLOR=clHighlightText\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n[SELFGRID]\r\nFIXEDCOLS=2\r\n"));
    EXPECT_FALSE(bytes.contains("OZEL"));  // a column's section is written anew
    // The sections follow the columns' order.
    const QStringList order = TMemIniFile(Agr()).ReadSections();
    EXPECT_EQ(order, QStringList({"ESKI_ALAN", "ŞEHİR", "ID", "AD", "TARIH", "TUTAR", "NOTLAR", "SELFGRID"}));

    // Another grid on the same fields, as it starts, takes the whole layout; the foreign section
    // changes nothing.
    QWidget otherWindow;
    TKVRXDBGrid* other = NewGrid(otherWindow);
    ASSERT_NE(Layout(*other), Layout(*grid));
    LoadGridLayout(other, base);
    EXPECT_EQ(Layout(*other), Layout(*grid));
}

TEST_F(GridLayoutFiles, LoadFillsDefaultsAndKeepsValuesInRange)
{
    // A file in the Windows code page without a byte-order mark ("ŞEHİR" in Windows-1254).
    WriteAll(Agr(),
             "[ID]\r\nVISIBLE=0\r\n"
             "[NOTLAR]\r\nCOLOR=clBlack\r\nFONT_BOLD=2\r\nFONT_ITALIC=1\r\n"
             "[AD]\r\nINDEX=99\r\nFONT_NAME=Tahoma\r\n"
             "[\xDE"
             "EH\xDD"
             "R]\r\nINDEX=-4\r\nWIDTH=99999999\r\nCOLOR=ye\xFEil\r\nVISIBLE=evet\r\n"
             "[YOK_ALAN]\r\nINDEX=0\r\n"
             "[TUTAR]\r\nCOLOR=$000000FF\r\nWIDTH=abc\r\nFONT_SIZE=0\r\nFONT_COLOR=clBlack\r\n");
    grid->SetFixedCols(1);
    const int width = Column("TUTAR")->Width();
    LoadGridLayout(grid, base);

    // Sections without INDEX go to their ordinal (NOTLAR 1, TUTAR 5); 99 is the last place, -4 the
    // first.
    QStringList order;
    for (int i = 0; i < grid->Columns().Count(); ++i)
        order << grid->Columns()[i]->FieldName();
    EXPECT_EQ(order, QStringList({"ŞEHİR", "ID", "NOTLAR", "TARIH", "AD", "TUTAR"}));
    EXPECT_FALSE(Column("ID")->Visible());
    EXPECT_EQ(Column("NOTLAR")->Color(), clWindow);  // black columns are window-coloured
    EXPECT_EQ(FontText(Column("NOTLAR")->Font()), "MS Sans Serif/8/clWindowText/I");
    EXPECT_EQ(FontText(Column("AD")->Font()), "Tahoma/8/clWindowText/");
    EXPECT_EQ(Column("ŞEHİR")->Width(), 10000);
    EXPECT_EQ(Column("ŞEHİR")->Color(), clWindow);
    EXPECT_TRUE(Column("ŞEHİR")->Visible());
    EXPECT_EQ(Column("TUTAR")->Color(), clRed);
    EXPECT_EQ(Column("TUTAR")->Width(), width);
    EXPECT_EQ(FontText(Column("TUTAR")->Font()), "MS Sans Serif/1/clBlack/");
    EXPECT_EQ(grid->FixedCols(), 1);  // no SELFGRID section

    // Nothing to load: nothing changes.
    const QStringList before = Layout(*grid);
    LoadGridLayout(grid, service.GridDizini() + "TListeF_Liste_o.ini");
    EXPECT_EQ(Layout(*grid), before);
}

TEST_F(GridLayoutFiles, ColourNamesOfTheWindowsNotation)
{
    const struct {
        int value;
        const char* text;
    } cases[] = {{clBlack, "clBlack"},   {0x008080, "clOlive"},          {clWhite, "clWhite"},
                 {clWindow, "clWindow"}, {clWindowText, "clWindowText"}, {clBtnFace, "clBtnFace"},
                 {clNone, "clNone"},     {0xFFF4EA, "$00FFF4EA"},        {int(0x80000063), "$80000063"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToString(c.value), c.text);
        int back = -1;
        EXPECT_TRUE(TryStringToColor(c.text, back) && back == c.value) << c.text;
    }
    int value = -1;
    EXPECT_TRUE(TryStringToColor("CLRED", value) && value == clRed);
    EXPECT_TRUE(TryStringToColor("255", value) && value == clRed);
    EXPECT_FALSE(TryStringToColor("$1FFFFFFFF", value));
    EXPECT_FALSE(TryStringToColor("kırmızı", value));
}

TEST_F(GridLayoutFiles, LayoutSavedUnderTheDigestIsFoundAgainFromTheMenu)
{
    grid->GridSaveMD5 = true;
    TK_KvRxDBGridGenelF* form = TK_KvRxDBGridGenelF::Instance();
    form->PopupComponent = grid;
    int customized = 0;
    grid->OnCustomize = [&](QObject*) { ++customized; };

    Column("AD")->SetWidth(177);
    Column("TARIH")->SetIndex(0);
    const QStringList saved = Layout(*grid);
    form->TabloYerleiminiKaydet1->trigger();
    const QString digest =
        QCryptographicHash::hash(QStringLiteral("IDADŞEHİRTARIHTUTARNOTLAR").toUtf8(), QCryptographicHash::Md5)
            .toHex()
            .toUpper();
    EXPECT_TRUE(QFile::exists(service.GridDizini() + "QWidget_" + digest + "_Liste.agr"))
        << QDir(service.GridDizini()).entryList().join(",").toStdString();

    Column("AD")->SetWidth(40);
    Column("TARIH")->SetIndex(5);
    form->KayitliTabloYerlesiminiYukle1->trigger();
    EXPECT_EQ(Layout(*grid), saved);
    EXPECT_EQ(customized, 1);
    form->PopupComponent = nullptr;
}

TEST_F(GridLayoutFiles, LegacyFileIsAppliedAndConverted)
{
    std::vector<LegacyRecord> records = {LegacyRecord("ID"),    LegacyRecord("AD"),    LegacyRecord("ŞEHİR"),
                                         LegacyRecord("TARIH"), LegacyRecord("TUTAR"), LegacyRecord("NOTLAR")};
    // A caption in the Windows code page whose length byte claims more than the 50 bytes there are.
    records[1].caption = "Ad\xFD Soyad\xFD" + QByteArray(60, 'x');
    records[1].captionLengthByte = 255;
    records[1].width = 150;
    records[1].color = 0;  // reads as clWindow
    records[1].fontName = "Tahoma";
    records[1].size = 10;
    records[1].style = 1 | 4;
    records[1].fontColor = clRed;
    records[1].readOnly = 1;
    records[1].buttonStyle = 1;
    records[3].visible = 0;
    records[3].titleStyle = 2 | 8;
    records[3].titleSize = 12;
    records[4].width = -20;
    records[4].buttonStyle = 7;
    records[4].color = clYellow;
    QByteArray bytes;
    for (const LegacyRecord& r : records)
        bytes += r.Bytes();
    WriteAll(base, bytes);

    LoadGridLayout(grid, base);
    TColumn* ad = Column("AD");
    EXPECT_EQ(ad->Title.Caption(), QStringLiteral("Adı Soyadı") + QString(40, 'x'));  // 50 bytes
    EXPECT_EQ(ad->Width(), 150);
    EXPECT_EQ(ad->Color(), clWindow);
    EXPECT_EQ(FontText(ad->Font()), "Tahoma/10/clRed/BU");
    EXPECT_TRUE(ad->ReadOnly());
    EXPECT_EQ(ad->ButtonStyle(), cbsEllipsis);
    EXPECT_EQ(Column("ŞEHİR")->Index(), 2);
    EXPECT_FALSE(Column("TARIH")->Visible());
    EXPECT_EQ(FontText(Column("TARIH")->Title.Font()), "MS Sans Serif/12/clNavy/IS");
    EXPECT_EQ(Column("TUTAR")->Width(), 0);
    EXPECT_EQ(Column("TUTAR")->Color(), clYellow);
    EXPECT_EQ(Column("TUTAR")->ButtonStyle(), cbsAuto);

    // Converted: the legacy file is gone, its layout is in the ".agr" file.
    EXPECT_FALSE(QFile::exists(base));
    QWidget otherWindow;
    TKVRXDBGrid* other = NewGrid(otherWindow);
    LoadGridLayout(other, base);
    EXPECT_EQ(Layout(*other), Layout(*grid));
}

TEST_F(GridLayoutFiles, LegacyFileOfOtherColumnsIsKeptUnapplied)
{
    QByteArray five;
    for (const char* name : {"ID", "AD", "TARIH", "TUTAR", "NOTLAR"})
        five += LegacyRecord(name, "Başlık", 300).Bytes();
    const QByteArray cases[] = {
        five,                                             // 5 records, 6 columns
        five + LegacyRecord("X").Bytes().left(200),       // the sixth cut short
        QByteArray(kLegacyLayoutRecordSize * 7, '\xFF'),  // 7 records of nothing
        QByteArray("[AD]\r\nWIDTH=300\r\n"),              // an ini text, not records
    };
    const QStringList before = Layout(*grid);
    for (const QByteArray& bytes : cases) {
        WriteAll(base, bytes);
        LoadGridLayout(grid, base);
        EXPECT_EQ(Layout(*grid), before);
        EXPECT_EQ(ReadAll(base), bytes);
        EXPECT_FALSE(QFile::exists(Agr()));
    }
    // The ".agr" file beside it still loads.
    WriteAll(Agr(), "[AD]\r\nWIDTH=88\r\n");
    LoadGridLayout(grid, base);
    EXPECT_EQ(Column("AD")->Width(), 88);
    EXPECT_TRUE(QFile::exists(base));
}

TEST_F(GridLayoutFiles, SaveThatCannotBeWrittenChangesNothing)
{
    const QByteArray old = "\xEF\xBB\xBF[AD]\r\nWIDTH=33\r\n";
    WriteAll(Agr(), old);
    QByteArray legacy;
    for (int i = 0; i < 6; ++i)
        legacy += LegacyRecord("ID").Bytes();
    WriteAll(base, legacy);
    Column("AD")->SetWidth(250);
    {
        testsupport::ScopedFileSizeLimit fullDisk(40);
        EXPECT_FALSE(SaveGridLayout(grid, base));
    }
    EXPECT_EQ(ReadAll(Agr()), old);
    EXPECT_EQ(ReadAll(base), legacy);  // the legacy layout is not lost either

    // Converting a legacy file on a full disk keeps it for the next time.
    QFile::remove(Agr());
    {
        testsupport::ScopedFileSizeLimit fullDisk(40);
        LoadGridLayout(grid, base);
    }
    EXPECT_EQ(ReadAll(base), legacy);
    EXPECT_FALSE(QFile::exists(Agr()));
}

}  // namespace
