#pragma once
// The sort page of list forms: up to five sort fields, each ascending or descending, chosen in the
// combos "ComboSIRA1".."ComboSIRA5" with the check boxes "CheckTERS1".."CheckTERS5" (checked =
// descending) of the frame TFR_FiltreSiralama; the ORDER BY line they stand for; and the per-user
// file "FilterSort.Ini" that keeps each form's choice. TKvGenelCmp's methods of the same names
// forward to these.
//
// "FilterSort.Ini" is no ini file: it is a row of 541-byte records without a header, in the order
// they were first written. Each holds a key (a length byte and up to 30 bytes), the five fields (a
// length byte and up to 100 bytes each) and the five descending flags (one byte each, 0 or 1).
// Texts are UTF-8 and are never cut inside a character; files of the Windows program
// (Windows-1254) read as well. A key longer than 30 bytes is stored as its beginning, "#" and 16
// hexadecimal digits of a hash of the whole key, so that two keys alike in their first 30 bytes
// keep records of their own; a record that an older program stored under the first 30 characters
// is still found until the form saves its own. A file cut short is read up to its last whole
// record, and the rest is dropped when the file is next written.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>

#include "platform/ui/KeyPressHook.h"
#include "text/Ceviri.h"

class QAction;
class QCheckBox;
class QObject;
class QTabWidget;
class QWidget;
class TDataSet;
class TField;
class TKvLangComboBox;

namespace kv {

inline constexpr int kSortRows = 5;
inline constexpr int kSortRecordSize = 541;
inline constexpr int kSortKeyBytes = 30;
inline constexpr int kSortFieldBytes = 100;

struct SortRecord {
    QString key;  // as stored (StoredSortKey)
    std::array<QString, kSortRows> fields;
    std::array<bool, kSortRows> descending{};
};

// The key under which a full key's record is stored.
QString StoredSortKey(const QString& fullKey);
QByteArray EncodeSortRecord(const SortRecord& record);
// One record of kSortRecordSize bytes; lengths beyond their field are read as the field's size.
SortRecord DecodeSortRecord(QByteArrayView bytes);

// The records of one sort file, read whole and written whole (or not at all).
class SortFile {
public:
    explicit SortFile(const QString& fileName);
    // Reads the whole records; a missing file has none. Raises platform::Exception when the file
    // cannot be read or is too large to be a sort file.
    void Load();
    // The record of a full key: its own, else one an older program stored for it; -1 when none.
    int Find(const QString& fullKey) const;
    const QList<SortRecord>& Records() const { return records_; }
    // Stores the full key's record: over its own, else appended.
    void Put(const QString& fullKey, SortRecord record);
    // Raises platform::Exception when the file cannot be written; the old file is then kept.
    void Save() const;

private:
    int IndexOfStored(const QString& storedKey) const;

    QString fileName_;
    QList<SortRecord> records_;
};

// The form a record belongs to: the host's class name, or, for a TFR_FiltreSiralama frame, that of
// the window that holds it (an MDI child itself, not the main window).
QString SortFormName(const QObject* host);

// Saves the choice of the combos and check boxes (the first five of each; a missing one counts as
// no choice and ascending) as the record of key + SortFormName(host).
void FFormSiralamaKaydet(const QString& fileName, const QObject* host, const QList<TKvLangComboBox*>& combos,
                         const QList<QCheckBox*>& checks, const QString& key);
// Applies the record of key + SortFormName(host): a field no longer in a combo's list leaves that
// combo without a choice; without a record every combo shows "Yok" and every box is unchecked. The
// file is created empty when missing.
void FFormSiralamaYukle(const QString& fileName, const QObject* host, const QList<TKvLangComboBox*>& combos,
                        const QList<QCheckBox*>& checks, const QString& key);

// The ORDER BY line of the chosen fields: "ORDER BY " followed by " F" (+ " DESC") for each field,
// joined with ","; a field chosen twice counts once. Empty when no field is chosen.
struct SortChoice {
    QString field;
    bool descending = false;
};
QString SiralamaSQL(const QList<SortChoice>& choices);
// Adds the ORDER BY line of the form's sort rows (found by name, with the prefix, in the frame
// "FR_FilterSort1" or else on the form) to the SQL of a TKvAdQuery or TKvIBQuery. A row without
// its check box sorts ascending; rows after a missing combo still count.
void FFormSiralamaSQLAktar(const QObject* form, QObject* query, const QString& prefix);

// Sorts the combo's items as Turkish words, letter case ignored, keeping FieldList parallel.
void FFormSiraComboSirala(TKvLangComboBox* combo);
// Fills the combos with "Yok" (no field) and the captions of the dataset's fields that have an
// origin (no memo or blob), sorted; with fields of several tables each caption names its table.
// Captions of custom-definition fields ("OZELALANTANIM_") come from the title dataset's BASLIK
// where its BLKODU matches.
void FFormSiralamaComboAktar(TDataSet* dataSet, const QList<TKvLangComboBox*>& combos, const Ceviri& ceviri,
                             TDataSet* baslikDataSet);

// A click on the column title of the field: chooses its field in the first sort combo and, when
// the choice changed, runs the action (which re-opens the list). A column whose field is not in
// the combo's list leaves the choice as it was. The descending box is not touched.
void GridTitleClick(TDataSet* dataSet, TKvLangComboBox* combo, const TField* field, QAction* action);

// Adds the sort page "TabSIRA" (caption "Sıralama") with the frame "FR_FilterSort1" to the page
// control, at the index unless it is -1; the combos widen their drop-down to their items and the
// combos and boxes hand their keys to the handler. Returns the page.
QWidget* CreateFilterSortPage(QTabWidget* pageControl, int pageIndex, const platform::TKeyPressEvent& onKeyPress,
                              const Ceviri& ceviri);

}  // namespace kv
