#include "components/KvStorage.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"

namespace {

const QString kMarker = QStringLiteral("{KvB64}");

bool NeedsMarker(const QString& s)
{
    if (s.startsWith(kMarker) || s != s.trimmed())
        return true;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
        if (c.isHighSurrogate()) {
            if (i + 1 >= s.size() || !s.at(i + 1).isLowSurrogate())
                return true;
            ++i;
        } else if (c.isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

}  // namespace

QString TStoredValue::DisplayName(int index) const
{
    return Name.isEmpty() ? QStringLiteral("Item %1").arg(index) : Name;
}

QString TStoredValue::EnDeCrypt(const QString& s)
{
    QString r(s.size(), Qt::Uninitialized);
    for (int i = 0; i < s.size(); ++i)
        r[i] = QChar(static_cast<char16_t>(0xFFFF - s.at(i).unicode()));
    return r;
}

TKvValueStore::TKvValueStore(QObject* owner) : QObject(owner) {}

TKvValueStore::~TKvValueStore() = default;

void TKvValueStore::OpenFile()
{
    // The document of an earlier opening goes in any case: a store since made inactive or unnamed
    // must not write it back over what others wrote to that file meanwhile.
    ini_.reset();
    if (!Active || FileName.isEmpty())
        return;
    ini_ = std::make_unique<platform::TMemIniFile>(FileName, platform::TIniEncoding::Utf8Bom);
}

int TKvValueStore::IndexOf(const QString& name) const
{
    if (indexed_.constData() != Items.constData() || indexed_.size() != Items.size()) {
        index_.clear();
        index_.reserve(Items.size());
        for (int i = int(Items.size()) - 1; i >= 0; --i)
            index_.insert(platform::IniNameKey(Items[i].Name), i);  // the first of a name wins
        indexed_ = Items;
    }
    return index_.value(platform::IniNameKey(name), -1);
}

QVariant TKvValueStore::ReadValue(const QString& name) const
{
    const int i = IndexOf(name);
    if (i < 0)
        return QString();
    const TStoredValue& item = Items[i];
    return item.Encode ? TStoredValue::EnDeCrypt(item.Value) : item.Value;
}

void TKvValueStore::WriteValue(const QString& name, const QVariant& value)
{
    const QString text = value.toString();
    const int i = IndexOf(name);
    // Items is changed alone (no copy for the index's sake) and shared with the index again after.
    indexed_ = {};
    written_.insert(platform::IniNameKey(name));
    if (i < 0) {
        Items.append(TStoredValue{name, text, false});
        index_.insert(platform::IniNameKey(name), int(Items.size()) - 1);
    } else {
        TStoredValue& item = Items[i];
        item.Value = item.Encode ? TStoredValue::EnDeCrypt(text) : text;
    }
    indexed_ = Items;
}

void TKvValueStore::SaveToFile()
{
    if (!Active || FileName.isEmpty())
        return OpenFile();
    // Read, changed and written under the file's lock, so that keys another program wrote meanwhile
    // stay; of a file this store knows, values it did not change are not written back over them.
    const platform::IniFileLock lock(FileName);
    OpenFile();
    const QString file = platform::IniRealFileName(FileName);
    const bool knownFile = file == knownFile_;
    const QString section = QString::fromLatin1(kSection);
    // One item that cannot be a key must not cost the others their save: an unnamed item has no
    // key and is left out; any other refused name is reported once the rest is on disk.
    QStringList refused;
    QSet<QString> seen;  // of two items of one name, the first is the one read
    QHash<QString, QString> saved;
    for (const TStoredValue& item : Items) {
        if (item.Name.trimmed().isEmpty())
            continue;
        const QString key = platform::IniNameKey(item.Name);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        const QString text = ToFileText(item.Value);
        if (knownFile && !written_.contains(key)) {
            const auto it = known_.constFind(key);
            if (it != known_.constEnd() && *it == text)
                continue;
        }
        try {
            ini_->WriteString(section, item.Name, text);
            saved.insert(key, text);
        } catch (const platform::Exception&) {
            refused.append(item.Name);
        }
    }
    ini_->UpdateFile();
    if (!knownFile) {
        known_.clear();
        knownFile_ = file;
    }
    for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
        known_.insert(it.key(), it.value());
        written_.remove(it.key());
    }
    if (!refused.isEmpty())
        throw platform::Exception(QStringLiteral("Values not saved, their names cannot be ini keys: %1")
                                      .arg(refused.join(QStringLiteral(", "))));
}

void TKvValueStore::LoadFromFile()
{
    if (!Active || FileName.isEmpty() || !QFileInfo::exists(FileName))
        return;
    OpenFile();
    const QString section = QString::fromLatin1(kSection);
    // Items by name, as the file compares names, the first of each; of a key the file holds twice,
    // the first value counts, as for every ini read.
    const QList<std::pair<QString, QString>> pairs = ini_->ReadSectionPairs(section);
    QHash<QString, int> byName;
    byName.reserve(Items.size() + pairs.size());
    Items.reserve(Items.size() + pairs.size());
    for (int i = Items.size() - 1; i >= 0; --i)
        byName.insert(platform::IniNameKey(Items[i].Name), i);
    std::vector<bool> fromFile(size_t(Items.size()), false);
    const QString file = platform::IniRealFileName(FileName);
    if (file != knownFile_) {
        known_.clear();
        knownFile_ = file;
    }
    for (const auto& [key, text] : pairs) {
        const QString name = platform::IniNameKey(key);
        const auto it = byName.constFind(name);
        if (it == byName.constEnd()) {
            byName.insert(name, int(Items.size()));
            Items.append(TStoredValue{key, FromFileText(text), false});
            fromFile.push_back(true);
        } else if (!fromFile[size_t(*it)]) {
            Items[*it].Value = FromFileText(text);
            fromFile[size_t(*it)] = true;
        } else {
            continue;
        }
        // The value is the file's now, no change of this store's.
        known_.insert(name, ToFileText(FromFileText(text)));
        written_.remove(name);
    }
    // Items the file lacks count as held when loaded: unchanged, they are not written.
    for (int i = 0; i < Items.size(); ++i) {
        const QString name = platform::IniNameKey(Items[i].Name);
        if (!fromFile[size_t(i)] && !written_.contains(name) && !known_.contains(name))
            known_.insert(name, ToFileText(Items[i].Value));
    }
}

QString TKvValueStore::ToFileText(const QString& held)
{
    if (!NeedsMarker(held))
        return held;
    const QByteArray units(reinterpret_cast<const char*>(held.utf16()), held.size() * 2);
    return kMarker + QString::fromLatin1(units.toBase64());
}

QString TKvValueStore::FromFileText(const QString& text)
{
    if (!text.startsWith(kMarker))
        return text;
    const QByteArray units = QByteArray::fromBase64(text.mid(kMarker.size()).toLatin1());
    return QString(reinterpret_cast<const QChar*>(units.constData()), units.size() / 2);
}
