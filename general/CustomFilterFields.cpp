/*
 * Builds, removes, saves and restores the edits of user-chosen custom filter fields on a filter
 * window. FFormOzelFiltreCreate turns one dataset field into a group box inside a scroll box. The
 * box holds either one text edit or a lower and upper pair of number, date, time or date-and-time
 * edits, named from a base that no other control of the window uses. A RightEdgeFollower keeps
 * those edits fitted to the box's width. FFormOzelKriterKaydet writes the fields of the SCRL_OZEL
 * scroll box, or the item chosen in the ComboOZEL combo, to an ini file in a folder, under a
 * section named after the form's class. FFormOzelKriterYukle reads the same back, matching each
 * stored field to a dataset field before rebuilding its box, and FFormFiltreFree deletes every box
 * made this way.
 */
#include "general/CustomFilterFields.h"

#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

#include "components/KvFiltreEdit.h"
#include "components/KvLangComboBox.h"
#include "general/ControlHelpers.h"
#include "platform/core/IniFile.h"
#include "platform/core/Tag.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/TsScrollBox.h"
#include "text/Text.h"

namespace kv {

namespace {

// File names are joined directly to the caller's folder, so the folder must end with a separator.
const QString kCustomFieldFile = QStringLiteral("FilterCustField.ini");
const QString kCustomCriterionFile = QStringLiteral("FilterCustCriter.ini");

// Edit rows and box heights: the first row ends at 15 + 21 = 36 inside a 45-pixel box, and the
// second at 38 + 21 = 59 inside a 63-pixel box.
constexpr int kRow1Top = 15;
constexpr int kRow2Top = 38;
constexpr int kEditHeight = 21;
constexpr int kOneRowHeight = 45;
constexpr int kTwoRowHeight = 63;

enum class Kind { Text, Number, Date, Time, DateAndTime, None };

// Smallint counts as text: it gets the single text edit, switched to integer type and
// right-aligned when it is built. Any unlisted type gives None, which is a one-row box with no
// edit.
Kind KindOf(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftSmallint:
    case ftWideString:
        return Kind::Text;
    case ftInteger:
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return Kind::Number;
    case ftDate:
        return Kind::Date;
    case ftTime:
        return Kind::Time;
    case ftTimeStamp:
        return Kind::DateAndTime;
    default:
        return Kind::None;
    }
}

// The names the controls of a field of this kind take, for the base F.
QStringList ControlNames(Kind kind, const QString& base)
{
    // Makes the lower and upper names of one prefix: with base T_NAME, Number gives
    // KvFiltreCalc_T_NAME_1 and KvFiltreCalc_T_NAME_2, and DateAndTime gives four names, two dates
    // and then two times.
    const auto pair = [&base](const char* prefix) {
        return QStringList{QLatin1String(prefix) + base + QLatin1String("_1"),
                           QLatin1String(prefix) + base + QLatin1String("_2")};
    };
    switch (kind) {
    case Kind::Text:
        return {QStringLiteral("KvFiltre_") + base};
    case Kind::Number:
        return pair("KvFiltreCalc_");
    case Kind::Date:
        return pair("KvFiltreD_");
    case Kind::Time:
        return pair("KvFiltreT_");
    case Kind::DateAndTime:
        return pair("KvFiltreD_") + pair("KvFiltreT_");
    case Kind::None:
        break;
    }
    return {};
}

// F: the field with "." turned into "_", followed by "_2", "_3", ... while a control of the window
// already has one of the names.
QString UniqueBase(const QWidget* window, Kind kind, const QString& field)
{
    // Every named object of the window at any depth counts as taken; unnamed ones are ignored.
    QSet<QString> taken;
    for (const QObject* object : window->findChildren<QObject*>())
        if (!object->objectName().isEmpty())
            taken.insert(object->objectName());
    QString base = field;
    base.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString plain = base;
    // Field A.CODE becomes A_CODE. If any of its kind's names is taken it tries A_CODE_2, then
    // A_CODE_3, and so on. The set of taken names is finite, so the loop ends. For Kind::None
    // there are no names, so the first base is returned.
    for (int n = 2;; ++n) {
        bool free = true;
        for (const QString& name : ControlNames(kind, base))
            free = free && !taken.contains(name);
        if (free)
            return base;
        base = plain + QLatin1Char('_') + QString::number(n);
    }
}

void Place(QWidget* edit, const QString& name, int left, int top, int width)
{
    // Children take the group box's bold font and coloured title text, so each edit is reset to
    // black, non-bold text. It is shown explicitly as well.
    edit->setObjectName(name);
    edit->setGeometry(left, top, width, kEditHeight);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Qt::black);
    edit->setPalette(palette);
    QFont font = edit->font();
    font.setBold(false);
    edit->setFont(font);
    edit->show();
}

void SetKeyPress(QWidget* edit, const platform::TKeyPressEvent& onKeyPress)
{
    // A mask edit always gets the handler assigned, even an empty one. Other controls get one only
    // when a handler is given.
    if (auto* masked = qobject_cast<TsMaskEdit*>(edit))
        masked->OnKeyPress = onKeyPress;
    else if (onKeyPress)
        platform::SetOnKeyPress(edit, onKeyPress);
}

// Keeps the edits of a custom field at their distance from the right edge of its group box, so that
// they follow the box's width once the scroll box is laid out and whenever it changes. Edits at the
// left margin stretch; the others (a time beside a date) move.
class RightEdgeFollower : public QObject {
public:
    explicit RightEdgeFollower(QWidget* groupBox) : QObject(groupBox)
    {
        // Records each edit's gap to the box's right edge. In a 300-wide box, an edit at x 10 with
        // width 260 has right() 269, so the gap is 300 - 269 - 1 = 30. Edits starting at x 10 are
        // marked to stretch.
        for (QWidget* edit : groupBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            edges_.append({edit, groupBox->width() - edit->geometry().right() - 1, edit->x() == kLeftMargin});
        // The follower is the box's child, so it is freed with the box. It watches only that box.
        groupBox->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // On resize to 400 width, a stretching edit at x 10 with gap 30 becomes 360 wide, never
        // below 20. A 45-wide time edit with gap 30 moves to x 325, never left of 10.
        if (event->type() == QEvent::Resize && watched == parent()) {
            const int width = static_cast<QWidget*>(watched)->width();
            for (const Edge& e : std::as_const(edges_)) {
                if (!e.edit)
                    continue;
                if (e.stretch)
                    e.edit->resize(std::max(kMinimumWidth, width - e.edit->x() - e.rightMargin), e.edit->height());
                else
                    e.edit->move(std::max(kLeftMargin, width - e.rightMargin - e.edit->width()), e.edit->y());
            }
        }
        // Returning false lets the resize reach the box as usual.
        return false;
    }

private:
    static constexpr int kLeftMargin = 10;
    static constexpr int kMinimumWidth = 20;
    struct Edge {
        QPointer<QWidget> edit;
        int rightMargin;
        bool stretch;
    };
    QList<Edge> edges_;
};

struct Row {
    int top;
    const char* suffix;
    KvFiltreEdit::TDateFilterType filterType;
};
// The lower bound first (>=), then the upper (<=).
constexpr Row kRows[] = {{kRow1Top, "_1", KvFiltreEdit::dftBuyukEsit}, {kRow2Top, "_2", KvFiltreEdit::dftKucukEsit}};

}  // namespace

// The caller's handler goes to every edit. group is stored on each edit, and settings supply the
// dialect, collation and date-only choice.
TsGroupBox* FFormOzelFiltreCreate(const CustomFieldSettings& settings, const QString& caption, const QString& field,
                                  TFieldType fieldType, TsScrollBox* box, const platform::TKeyPressEvent& onKeyPress,
                                  const QString& group)
{
    if (!box)
        return nullptr;
    const Kind kind = KindOf(fieldType);
    // The base is made unique against the whole window, not only the scroll box.
    const QString base = UniqueBase(box->window(), kind, field);
    // The edits' widths follow the box's, down to a usable minimum.
    const int width = std::max(box->width(), 100);

    auto* groupBox = new TsGroupBox(box->Contents());
    groupBox->setTitle(caption);
    QPalette palette = groupBox->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    groupBox->setPalette(palette);
    QFont font = groupBox->font();
    font.setBold(true);
    groupBox->setFont(font);
    // This tag is what FFormFiltreFree looks for when it deletes the box.
    groupBox->Tag = kCustomFieldBoxTag;
    // Text and None kinds need one row; the others need a lower and an upper row.
    groupBox->resize(width, kind == Kind::Text || kind == Kind::None ? kOneRowHeight : kTwoRowHeight);

    if (kind == Kind::Text) {
        auto* edit = new TKvFiltreEdit(groupBox);
        edit->DatabaseType = settings.dialect;
        edit->F_Collate = settings.collate;
        edit->F_Customized = true;
        edit->F_FieldName = field;
        edit->F_FiltreGrubu = group;
        if (fieldType == ftSmallint) {
            edit->F_FieldType = KvFiltreEdit::ftInteger;
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        edit->SetText(QString());
        edit->Tag = kCustomFieldFirstTag;
        SetKeyPress(edit, onKeyPress);
        // The text edit spans the box minus 40 pixels; with box width 300 it is 260 wide at x 10.
        Place(edit, QStringLiteral("KvFiltre_") + base, 10, kRow1Top, width - 40);
    } else if (kind == Kind::Number) {
        // Integer and largeint fields show no decimals; the other number types show two, in the
        // format ",0.00".
        const bool decimals = fieldType != ftInteger && fieldType != ftLargeint;
        for (const Row& row : kRows) {
            auto* edit = new TKvFiltreCalcEdit(groupBox);
            edit->F_FieldName = field;
            edit->F_Customized = true;
            edit->F_FiltreGrubu = group;
            edit->F_FilterType = row.filterType;
            edit->SetDecimalPlaces(decimals ? 2 : 0);
            if (decimals)
                edit->SetDisplayFormat(QStringLiteral(",0.00"));
            edit->SetDecimalPlacesAlwaysShown(true);
            edit->FormatOnEditing = true;
            edit->ShowButton = false;
            edit->SetAsBCD(platform::TBcd());
            // Only the lower edit carries the first-edit tag, so each box has one tagged edit that
            // FFormOzelKriterKaydet records.
            if (row.top == kRow1Top)
                platform::SetTag(edit, kCustomFieldFirstTag);
            SetKeyPress(edit, onKeyPress);
            Place(edit, QStringLiteral("KvFiltreCalc_") + base + QLatin1String(row.suffix), 10, row.top, width - 40);
        }
    } else if (kind == Kind::Date || kind == Kind::Time || kind == Kind::DateAndTime) {
        const bool dates = kind != Kind::Time;
        const bool times = kind != Kind::Date;
        for (const Row& row : kRows) {
            // Each row gets a date edit, a time edit, or both, according to the kind.
            TKvFiltreDateEdit* date = dates ? new TKvFiltreDateEdit(groupBox) : nullptr;
            TKvFiltreTimeEdit* time = times ? new TKvFiltreTimeEdit(groupBox) : nullptr;
            if (date) {
                date->F_FieldName = field;
                date->F_Customized = true;
                date->F_FilterType = row.filterType;
                date->SetDate(0);
                date->DatabaseType = settings.dialect;
                date->F_FieldType = settings.dateOnly ? KvFiltreEdit::dtDateOrTime : KvFiltreEdit::dtTimeStamp;
                date->F_FiltreGrubu = group;
                // The date and time of a row are linked both ways when both exist; otherwise the
                // link is null.
                date->SetF_KvFltTimeEdit(time);
                // With a date present the date edit carries the first tag; a time-only box tags
                // its lower time edit instead.
                if (row.top == kRow1Top)
                    date->Tag = kCustomFieldFirstTag;
                SetKeyPress(date, onKeyPress);
                // Beside a time edit the date edit leaves room: in a 300 box the date spans x 10
                // to 220 (width 210) and the time sits at x 225 with width 45.
                Place(date, QStringLiteral("KvFiltreD_") + base + QLatin1String(row.suffix), 10, row.top,
                      width - (time ? 90 : 40));
            }
            if (time) {
                time->F_FieldName = field;
                time->F_Customized = true;
                time->F_FilterType = row.filterType;
                time->SetTime(TKvTimeEdit::NoTime);
                time->SetF_KvFltDateEdit(date);
                time->F_FiltreGrubu = group;
                // Its literal is written in the list's dialect; a time field holds no date to put it on.
                time->DatabaseType = settings.dialect;
                // A time-only field filters as a plain date-or-time value. Beside a date, the time
                // keeps its own default type.
                if (!date)
                    time->F_FieldType = KvFiltreEdit::dtDateOrTime;
                if (row.top == kRow1Top && !date)
                    time->Tag = kCustomFieldFirstTag;
                SetKeyPress(time, onKeyPress);
                const QString name = QStringLiteral("KvFiltreT_") + base + QLatin1String(row.suffix);
                if (date)
                    Place(time, name, width - 75, row.top, 45);
                else
                    Place(time, name, 10, row.top, width - 45);
            }
        }
    }
    // Made after all edits exist, so it records each of them.
    new RightEdgeFollower(groupBox);
    box->AddTopAligned(groupBox);
    groupBox->show();
    // Relayout sizes the box in the scroll box; the follower then adapts the edits to that width.
    box->Relayout();
    return groupBox;
}

void FFormFiltreFree(QObject* form)
{
    // A null form gives an empty list, so nothing is deleted.
    const QList<QObject*> components = ComponentsWithFrames(form);
    // From the last to the first: a box's edits come after it and go with it.
    for (qsizetype i = components.size() - 1; i >= 0; --i) {
        auto* groupBox = qobject_cast<TsGroupBox*>(components[i]);
        // Only boxes made by FFormOzelFiltreCreate carry this tag; other group boxes stay.
        if (groupBox && groupBox->Tag == kCustomFieldBoxTag)
            delete groupBox;
    }
}

QList<CustomFieldEntry> ReadCustomFields(const platform::TCustomIniFile& file, const QString& section)
{
    QList<CustomFieldEntry> entries;
    for (const QString& line : file.ReadSectionValues(section)) {
        // Each line is split at its first '='. A line with no '=' is skipped, and both sides are
        // trimmed.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0)
            entries.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return entries;
}

QString CustomFieldGroup(const QString& field, const QStringList& aliases, const QStringList& groups)
{
    // The alias is the text before the first dot. B.PRICE with aliases A and B and groups g1 and
    // g2 gives g2. With no dot, an empty alias is looked up. An unknown alias, or a group list too
    // short, gives an empty group.
    const qsizetype dot = field.indexOf(QLatin1Char('.'));
    const qsizetype index = aliases.indexOf(dot < 0 ? QString() : field.left(dot));
    return index >= 0 && index < groups.size() ? groups[index] : QString();
}

const TField* CustomFieldOf(const TDataSet* dataSet, const QString& field)
{
    if (!dataSet)
        return nullptr;
    const QString wanted = GetOrigin(field);
    // Folds only the ASCII letters A to Z; other letters keep their case.
    const auto folded = [](QString text) {
        for (QChar& c : text)
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                c = QChar(c.unicode() + 32);
        return text;
    };
    // Two fields may differ only in letter case (quoted names): the exact one first.
    const TField* loose = nullptr;
    // An exact origin returns at once. Otherwise the first match that differs only in ASCII case
    // is kept: wanted Name with fields NAME then Name gives Name, and with only NAME present it
    // gives NAME. Fields without an origin never match.
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        const TField* candidate = dataSet->Fields(i);
        const QString origin = GetOrigin(candidate->Origin);
        if (origin.isEmpty())
            continue;
        if (origin == wanted)
            return candidate;
        if (!loose && folded(origin) == folded(wanted))
            loose = candidate;
    }
    return loose;
}

void FFormOzelKriterKaydet(const QString& folder, const QObject* form)
{
    if (!form)
        return;
    // The section is the form's class name, so forms of the same class share one saved choice.
    const QString section = QString::fromLatin1(form->metaObject()->className());
    if (FindComponent(form, QStringLiteral("SCRL_OZEL"))) {
        platform::TMemIniFile file(folder + kCustomFieldFile);
        // The section is erased first, so fields no longer shown disappear from the file. Each
        // first-tagged edit then adds its name with its field name.
        file.EraseSection(section);
        for (QObject* component : ComponentsWithFrames(form))
            if (platform::Tag(component) == kCustomFieldFirstTag && !component->objectName().isEmpty() &&
                HasProperty(component, "F_FieldName"))
                file.WriteString(section, component->objectName(), component->property("F_FieldName").toString());
        // The in-memory ini is written to disk only here.
        file.UpdateFile();
    } else if (auto* combo = qobject_cast<TKvLangComboBox*>(FindComponent(form, QStringLiteral("ComboOZEL")))) {
        const int index = combo->currentIndex();
        // The chosen index must lie within the combo's field list. Otherwise nothing is written
        // and the stored value stays.
        if (index >= 0 && index < combo->FieldList().Count()) {
            platform::TIniFile file(folder + kCustomCriterionFile);
            file.WriteString(section, QStringLiteral("Value"), combo->FieldList()[index]);
        }
    }
}

void FFormOzelKriterYukle(const QString& folder, const CustomFieldSettings& settings, QObject* form,
                          const TKvLangComboBox* combo, const QStringList& aliases, const TDataSet* dataSet,
                          const platform::TKeyPressEvent& onKeyPress, const QStringList& groups)
{
    if (!form)
        return;
    const QString section = QString::fromLatin1(form->metaObject()->className());
    // With a scroll box, the stored fields become boxes again and the combo path below is not
    // taken.
    if (auto* box = qobject_cast<TsScrollBox*>(FindComponent(form, QStringLiteral("SCRL_OZEL")))) {
        const platform::TMemIniFile file(folder + kCustomFieldFile);
        for (const CustomFieldEntry& entry : ReadCustomFields(file, section)) {
            const TField* field = CustomFieldOf(dataSet, entry.field);
            // A stored field with no matching dataset field is skipped.
            if (!field)
                continue;
            // The field's own origin goes into the SQL, never the file's text.
            QString name = GetOrigin(field->Origin);
            QString caption = name;
            if (combo) {
                // With a combo, the stored field must also be one of its items. The combo's field
                // text and display text then become the filter's name and caption.
                const int k = combo->FieldIndex(entry.field);
                if (k < 0 || k >= combo->count())
                    continue;
                name = combo->FieldList()[k];
                caption = combo->itemText(k);
            }
            FFormOzelFiltreCreate(settings, caption, name, field->DataType(), box, onKeyPress,
                                  CustomFieldGroup(name, aliases, groups));
        }
        return;
    }
    auto* choice = qobject_cast<TKvLangComboBox*>(FindComponent(form, QStringLiteral("ComboOZEL")));
    if (!choice)
        return;
    try {
        if (combo) {
            QStringList items;
            // The first item and the first field-list entry are both dropped, so items and fields
            // stay aligned by index.
            for (int i = 1; i < combo->count(); ++i)
                items.append(combo->itemText(i));
            platform::TStringList fields = combo->FieldList();
            if (fields.Count() > 0)
                fields.Delete(0);
            // Signals are blocked while the list is rebuilt, so listeners do not see the
            // intermediate states.
            const QSignalBlocker blocker(choice);
            choice->clear();
            choice->addItems(items);
            choice->SetFieldList(fields);
        }
        const platform::TIniFile file(folder + kCustomCriterionFile);
        const int index = choice->FieldIndex(file.ReadString(section, QStringLiteral("Value")));
        {
            const QSignalBlocker blocker(choice);
            // An index beyond the list clears the choice.
            choice->setCurrentIndex(index < choice->count() ? index : -1);
        }
        // Sent once with the final index, so listeners run even when the index did not change.
        emit choice->currentIndexChanged(choice->currentIndex());
    } catch (const std::exception&) {
        // The choice stays as it was.
    }
}

}  // namespace kv
