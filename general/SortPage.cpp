/*
 * Stores each form's sort choice as fixed 541-byte records, turns the chosen sort rows into an
 * ORDER BY line, and builds and fills the sort page's combos. SortFile holds the records of one
 * file in memory. Load reads the whole file, Find and Put look records up by their stored key, and
 * Save writes every record back. FFormSiralamaKaydet runs Load, Put and Save, and
 * FFormSiralamaYukle runs Load and Find; both key the record as key + SortFormName(host).
 * FFormSiralamaComboAktar fills the first combo from the dataset and copies its items and
 * FieldList to the other combos. FFormSiralamaSQLAktar and GridTitleClick later read those combos
 * back by name or by field.
 */
#include "general/SortPage.h"

#include <QAction>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "components/KvAdQuery.h"
#include "components/KvIBQuery.h"
#include "components/KvLangComboBox.h"
#include "general/ControlHelpers.h"
#include "general/FR_FiltreSiralama.h"
#include "general/FormFramework.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "text/Text.h"

namespace kv {

namespace {

// Far more forms than any program has; a larger file is no sort file.
constexpr qint64 kMaxSortFileSize = qint64(kSortRecordSize) * 100000;
// A long key keeps this many bytes of its beginning, then "#" and 16 hexadecimal digits.
constexpr int kLongKeyPrefixBytes = kSortKeyBytes - 17;

// A length byte and the text, cut to size at a whole character, then the field's unused rest.
void PutShortString(QByteArray& record, int offset, int size, const QString& text)
{
    // The length byte can hold up to 255, which covers the 30-byte key and the 100-byte fields.
    // The text is copied from one past that byte. Bytes after the text keep their old value, which
    // is zero in a record built by EncodeSortRecord.
    const QByteArray bytes = platform::EncodeAnsiCut(text, size);
    record[offset] = char(bytes.size());
    std::copy(bytes.begin(), bytes.end(), record.begin() + offset + 1);
}

QString GetShortString(QByteArrayView record, int offset, int size)
{
    // A length byte larger than its field, from a damaged file, is clamped to the field size so
    // the slice never reaches the next field. For example, 200 in the key's length byte reads only
    // 30 bytes.
    const int length = std::min<int>(static_cast<unsigned char>(record[offset]), size);
    return platform::DecodeText(record.sliced(offset + 1, length).toByteArray());
}

// The key takes byte 0 plus 30 bytes, so row r starts at 31 + r*101. Row 0 is at 31 and row 4 is
// at 435. The five flags follow at FieldOffset(5) = 536, so they occupy bytes 536 to 540.
constexpr int FieldOffset(int row) { return 1 + kSortKeyBytes + row * (1 + kSortFieldBytes); }
constexpr int DescendingOffset(int row) { return FieldOffset(kSortRows) + row; }
// The layout must end exactly at the record size. Changing any size constant without changing
// kSortRecordSize stops the build here.
static_assert(DescendingOffset(kSortRows) == kSortRecordSize);

// The key as the Windows program stored it: cut to 30 characters.
QString LegacySortKey(const QString& fullKey) { return fullKey.left(kSortKeyBytes); }

// Callers pass rows 0..4. A list shorter than five gives null for the missing rows, and callers
// treat null as no choice and ascending.
template <typename T>
T* Entry(const QList<T*>& list, int index)
{
    return index < list.size() ? list[index] : nullptr;
}

}  // namespace

// Length is measured in encoded bytes, not characters, so a Turkish key of 20 letters can still be
// too long. The hashed form is 13 prefix bytes, "#" and 16 digits, which is 30 bytes and fits the
// key field. The prefix can be shorter when the cut falls inside a character.
QString StoredSortKey(const QString& fullKey)
{
    const QByteArray bytes = platform::EncodeAnsi(fullKey);
    if (bytes.size() <= kSortKeyBytes)
        return fullKey;
    // The first 8 bytes of the SHA-256 digest become 16 upper-case hexadecimal digits.
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).left(8).toHex().toUpper();
    return QString::fromUtf8(platform::EncodeAnsiCut(fullKey, kLongKeyPrefixBytes)) + QLatin1Char('#') +
           QString::fromLatin1(hash);
}

QByteArray EncodeSortRecord(const SortRecord& record)
{
    // The record starts zero-filled, so unused field bytes and unset flags are written as 0.
    QByteArray bytes(kSortRecordSize, '\0');
    PutShortString(bytes, 0, kSortKeyBytes, record.key);
    for (int row = 0; row < kSortRows; ++row) {
        PutShortString(bytes, FieldOffset(row), kSortFieldBytes, record.fields[row]);
        bytes[DescendingOffset(row)] = record.descending[row] ? 1 : 0;
    }
    return bytes;
}

SortRecord DecodeSortRecord(QByteArrayView bytes)
{
    // This check runs only in debug builds. Load always passes exact record-sized slices.
    Q_ASSERT(bytes.size() == kSortRecordSize);
    SortRecord record;
    record.key = GetShortString(bytes, 0, kSortKeyBytes);
    for (int row = 0; row < kSortRows; ++row) {
        record.fields[row] = GetShortString(bytes, FieldOffset(row), kSortFieldBytes);
        record.descending[row] = bytes[DescendingOffset(row)] != 0;
    }
    return record;
}

// ---- SortFile -----------------------------------------------------------------------------------------

SortFile::SortFile(const QString& fileName) : fileName_(fileName) {}

void SortFile::Load()
{
    // The records are cleared first, so a missing file leaves the object with no records rather
    // than with those of an earlier Load.
    records_.clear();
    QFile file(fileName_);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName_, file.errorString()));
    // The size is checked before readAll, so an oversized file is never read into memory. The
    // limit is 541 * 100000 bytes.
    if (file.size() > kMaxSortFileSize)
        throw platform::Exception(QStringLiteral("File \"%1\" is too large for a sort settings file").arg(fileName_));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw platform::Exception(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName_, file.errorString()));
    // Whole records only: a tail cut short is no record.
    for (qsizetype at = 0; at + kSortRecordSize <= bytes.size(); at += kSortRecordSize)
        records_.append(DecodeSortRecord(QByteArrayView(bytes).sliced(at, kSortRecordSize)));
}

// This is a linear search, and with duplicate keys the first record wins.
int SortFile::IndexOfStored(const QString& storedKey) const
{
    for (int i = 0; i < records_.size(); ++i)
        if (records_[i].key == storedKey)
            return i;
    return -1;
}

// When the key fits in 30 bytes, the stored and legacy keys are both the full key, so only one
// lookup is needed. For a 40-character ASCII key, the hashed key is tried first. If it is not
// found, the record under the key's first 30 characters is used.
int SortFile::Find(const QString& fullKey) const
{
    const int own = IndexOfStored(StoredSortKey(fullKey));
    if (own >= 0 || LegacySortKey(fullKey) == StoredSortKey(fullKey))
        return own;
    return IndexOfStored(LegacySortKey(fullKey));
}

void SortFile::Put(const QString& fullKey, SortRecord record)
{
    // The caller's key field is overwritten, so the record is always stored under the hashed or
    // short form of the full key.
    record.key = StoredSortKey(fullKey);
    // A record found under the old cut key may be shared with other forms: it stays theirs.
    const int index = IndexOfStored(record.key);
    // Only the key's own stored form is looked up, never the legacy cut key. The first Put of a
    // legacy key therefore appends a new record.
    if (index >= 0)
        records_[index] = std::move(record);
    else
        records_.append(std::move(record));
}

void SortFile::Save() const
{
    QByteArray bytes;
    // Records are written in list order, so first-written order is kept. A cut-short tail that
    // Load skipped is not written back.
    bytes.reserve(records_.size() * kSortRecordSize);
    for (const SortRecord& record : records_)
        bytes += EncodeSortRecord(record);
    platform::SaveBytesToFile(fileName_, bytes);
}

// ---- Saving and loading a form's choice -----------------------------------------------------------------

QString SortFormName(const QObject* host)
{
    // Without a host, the full key is just the caller's key.
    if (!host)
        return {};
    // The form of an MDI child is the child, not the main window around it.
    if (const auto* frame = qobject_cast<const TFR_FiltreSiralama*>(host))
        if (const QWidget* form = FormOf(frame))
            return QString::fromLatin1(form->metaObject()->className());
    return QString::fromLatin1(host->metaObject()->className());
}

void FFormSiralamaKaydet(const QString& fileName, const QObject* host, const QList<TKvLangComboBox*>& combos,
                         const QList<QCheckBox*>& checks, const QString& key)
{
    // The file is loaded before Put so that other forms' records are written back unchanged. Load
    // raises on an unreadable file, and then nothing is saved.
    const QString fullKey = key + SortFormName(host);
    SortFile file(fileName);
    file.Load();
    SortRecord record;
    // Rows without a combo or check box keep the record's defaults: an empty field and ascending.
    for (int row = 0; row < kSortRows; ++row) {
        if (const TKvLangComboBox* combo = Entry(combos, row))
            record.fields[row] = combo->SelectedField();
        if (const QCheckBox* check = Entry(checks, row))
            record.descending[row] = check->isChecked();
    }
    file.Put(fullKey, record);
    file.Save();
}

void FFormSiralamaYukle(const QString& fileName, const QObject* host, const QList<TKvLangComboBox*>& combos,
                        const QList<QCheckBox*>& checks, const QString& key)
{
    // A missing file is first created empty, so Load then finds no record and every row is reset
    // below.
    if (!QFile::exists(fileName))
        platform::SaveBytesToFile(fileName, QByteArray());
    SortFile file(fileName);
    file.Load();
    const int index = file.Find(key + SortFormName(host));
    for (int row = 0; row < kSortRows; ++row) {
        TKvLangComboBox* combo = Entry(combos, row);
        QCheckBox* check = Entry(checks, row);
        // Without a record, a combo goes to item 0, which is "Yok" when FFormSiralamaComboAktar
        // filled it. An empty combo goes to -1.
        if (index < 0) {
            if (combo)
                combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
            if (check)
                check->setChecked(false);
            continue;
        }
        const SortRecord& record = file.Records()[index];
        if (combo)
            combo->SelectField(record.fields[row]);
        if (check)
            check->setChecked(record.descending[row]);
    }
}

// ---- ORDER BY -----------------------------------------------------------------------------------------

QString SiralamaSQL(const QList<SortChoice>& choices)
{
    // Field names are compared exactly, letter case included, to drop repeats. Blank names are
    // skipped. For example, {A desc, B, A} gives "ORDER BY  A DESC, B"; the double space comes
    // from each field's leading blank.
    QStringList chosen;
    QString s;
    for (const SortChoice& c : choices) {
        if (c.field.trimmed().isEmpty() || chosen.contains(c.field))
            continue;
        chosen.append(c.field);
        s += QLatin1Char(' ') + c.field + (c.descending ? QLatin1String(" DESC") : QLatin1String()) + QLatin1Char(',');
    }
    if (s.isEmpty())
        return {};
    s.chop(1);
    return QLatin1String("ORDER BY ") + s;
}

void FFormSiralamaSQLAktar(const QObject* form, QObject* query, const QString& prefix)
{
    if (!form)
        return;
    // The frame name is the one CreateFilterSortPage gives its frame. Forms without that frame are
    // searched directly.
    const QObject* host = form->findChild<TFR_FiltreSiralama*>(QStringLiteral("FR_FilterSort1"));
    if (!host)
        host = form;
    const auto combo = [&](int row) {
        return host->findChild<TKvLangComboBox*>(QStringLiteral("%1ComboSIRA%2").arg(prefix).arg(row));
    };
    // Without "<prefix>ComboSIRA1" the form has no sort rows, and the query is left unchanged.
    if (!combo(1))
        return;
    QList<SortChoice> choices;
    for (int row = 1; row <= kSortRows; ++row) {
        const TKvLangComboBox* c = combo(row);
        // Item 0 is "Yok": no field.
        if (!c || c->currentIndex() <= 0)
            continue;
        const auto* check = host->findChild<QCheckBox*>(QStringLiteral("%1CheckTERS%2").arg(prefix).arg(row));
        choices.append({c->SelectedField(), check && check->isChecked()});
    }
    const QString line = SiralamaSQL(choices);
    if (line.isEmpty())
        return;
    // A query of any other type gets no ORDER BY line.
    if (auto* adQuery = qobject_cast<TKvAdQuery*>(query))
        adQuery->SQL.Add(line);
    else if (auto* ibQuery = qobject_cast<TKvIBQuery*>(query))
        ibQuery->SQL.Add(line);
}

// ---- Combos -------------------------------------------------------------------------------------------

void FFormSiraComboSirala(TKvLangComboBox* combo)
{
    if (!combo)
        return;
    struct Item {
        QString caption;
        QString field;
    };
    QList<Item> items;
    // A caption beyond the end of FieldList is paired with an empty field, so after the rebuild
    // FieldList has exactly one entry per item.
    for (int i = 0; i < combo->count(); ++i)
        items.append({combo->itemText(i), i < combo->FieldList().Count() ? combo->FieldList()[i] : QString()});
    // Equal captions are ordered by field, and the stable sort keeps full ties in their old order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const int byCaption = platform::AnsiCompareText(a.caption, b.caption);
        return byCaption != 0 ? byCaption < 0 : platform::AnsiCompareText(a.field, b.field) < 0;
    });
    combo->clear();
    combo->FieldList().Clear();
    for (const Item& item : items) {
        combo->addItem(item.caption);
        combo->FieldList().Add(item.field);
    }
}

void FFormSiralamaComboAktar(TDataSet* dataSet, const QList<TKvLangComboBox*>& combos, const Ceviri& ceviri,
                             TDataSet* baslikDataSet)
{
    // Every later step works on the first combo, so a missing first combo leaves all combos as
    // they were.
    if (combos.isEmpty() || !combos.first())
        return;
    TKvLangComboBox* first = combos.first();
    for (TKvLangComboBox* combo : combos)
        if (combo) {
            combo->clear();
            combo->FieldList().Clear();
        }
    if (dataSet) {
        const auto aliasOf = [](const QString& origin) {
            const qsizetype dot = origin.indexOf(QLatin1Char('.'));
            return dot < 0 ? QString() : origin.left(dot);
        };
        // The alias is the text before the first dot of the origin, and an origin without a dot
        // counts as the empty alias. This pass counts fields of every type, memo and blob
        // included.
        QStringList aliases;
        for (int i = 0; i < dataSet->FieldCount(); ++i) {
            const TField* field = dataSet->Fields(i);
            if (field->Origin.trimmed().isEmpty())
                continue;
            const QString alias = aliasOf(GetOrigin(field->Origin));
            if (!aliases.contains(alias))
                aliases.append(alias);
        }
        for (int i = 0; i < dataSet->FieldCount(); ++i) {
            const TField* field = dataSet->Fields(i);
            if (field->Origin.trimmed().isEmpty() || field->DataType() == ftBlob || field->DataType() == ftMemo)
                continue;
            const QString origin = GetOrigin(field->Origin);
            QString caption = Cevir(ceviri, origin);
            // Example: origins "S.ADI" and "C.ADI" give two aliases, so each caption gets its
            // translated alias in brackets.
            if (aliases.size() > 1)
                caption += QLatin1String(" (") + Cevir(ceviri, aliasOf(origin)) + QLatin1Char(')');
            if (caption.contains(QLatin1String("OZELALANTANIM_")) && baslikDataSet) {
                const QString name = field->FieldName();
                // For a name such as "X_12" the code is "12". A name without "_" uses the whole
                // name, because indexOf gives -1. Locate moves the title dataset's current record.
                const QString code = name.mid(name.indexOf(QLatin1Char('_')) + 1);
                const TField* title = baslikDataSet->FindField(QStringLiteral("BASLIK"));
                if (title && baslikDataSet->FindField(QStringLiteral("BLKODU")) &&
                    baslikDataSet->Locate(QStringLiteral("BLKODU"), code))
                    caption = title->AsString();
            }
            first->addItem(caption);
            first->FieldList().Add(origin);
        }
    }
    // Sorting comes before "Yok" is inserted, so "Yok" stays at index 0 with an empty field. With
    // no dataset the combos hold only "Yok".
    FFormSiraComboSirala(first);
    first->insertItem(0, Cevir(ceviri, QStringLiteral("Yok")));
    first->FieldList().Insert(0, QString());
    first->setCurrentIndex(-1);
    for (TKvLangComboBox* combo : combos) {
        if (!combo || combo == first)
            continue;
        // The other combos get the first combo's items in the same order and its FieldList, so one
        // index means the same field in every row.
        for (int i = 0; i < first->count(); ++i)
            combo->addItem(first->itemText(i));
        combo->SetFieldList(first->FieldList());
        combo->setCurrentIndex(-1);
    }
}

void GridTitleClick(TDataSet* dataSet, TKvLangComboBox* combo, const TField* field, QAction* action)
{
    if (!dataSet || !combo || !field || !action)
        return;
    // The earlier choice is kept so the action runs only when the click really changes it.
    const int remembered = combo->currentIndex();
    QString origin = GetOrigin(field->Origin);
    // A field without an origin that shows another field's code ("X_C" beside "X") sorts by that field.
    if (origin.isEmpty() && field->FieldName().endsWith(QLatin1String("_C"))) {
        // "X_C" becomes "X", and the origin of field X is used when the dataset has that field.
        const QString base = field->FieldName().chopped(2);
        if (const TField* other = dataSet->FindField(base))
            origin = GetOrigin(other->Origin);
    }
    // A column without an origin (a computed one) sorts by nothing: row 1 goes to "Yok", item 0. A
    // column the combo does not list leaves row 1 with no choice and the list as it is.
    const int index = combo->FieldIndex(origin);
    // An unlisted origin clears row 1's choice to -1 and does not run the action.
    if (index < 0 || index >= combo->count()) {
        combo->setCurrentIndex(-1);
        return;
    }
    combo->setCurrentIndex(index);
    // The action gets the checked state it already has, so only its handlers react; its state is
    // not toggled.
    if (index != remembered)
        emit action->triggered(action->isChecked());
}

// ---- The page -----------------------------------------------------------------------------------------

QWidget* CreateFilterSortPage(QTabWidget* pageControl, int pageIndex, const platform::TKeyPressEvent& onKeyPress,
                              const Ceviri& ceviri)
{
    // Without a page control, nothing is created and null is returned.
    if (!pageControl)
        return nullptr;
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TabSIRA"));
    const QString caption = Cevir(ceviri, QStringLiteral("Sıralama"));
    if (pageIndex == -1)
        pageControl->addTab(sheet, caption);
    else
        pageControl->insertTab(pageIndex, sheet, caption);
    auto* frame = new TFR_FiltreSiralama(sheet);
    // FFormSiralamaSQLAktar finds the sort rows by this name, and SortFormName keys records by the
    // form that holds this frame.
    frame->setObjectName(QStringLiteral("FR_FilterSort1"));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(frame);
    layout->addStretch();
    for (TKvLangComboBox* combo : frame->Combos()) {
        combo->OnDropDown = [](QObject* sender) { ComboDropDown(sender); };
        platform::SetOnKeyPress(combo, onKeyPress);
    }
    for (QCheckBox* check : frame->Checks())
        platform::SetOnKeyPress(check, onKeyPress);
    return sheet;
}

}  // namespace kv
