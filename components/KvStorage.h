#pragma once
// Unit KvStorage: a store of named string values, some held lightly scrambled, saved to the section
// "KvStored" of an ini file.
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <memory>

namespace platform {
class TMemIniFile;
}

class TStoredValue {
public:
    QString Name;
    QString Value;  // as held: scrambled when Encode is set
    bool Encode = false;

    // Name, or "Item <index>" when the name is empty.
    QString DisplayName(int index) const;
    // Every UTF-16 code unit replaced by its complement; applying it twice gives the text back.
    static QString EnDeCrypt(const QString& s);
};

class TKvValueStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Active MEMBER Active)
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(QString About READ About WRITE SetAbout)

public:
    static constexpr const char* kSection = "KvStored";

    explicit TKvValueStore(QObject* owner = nullptr);
    ~TKvValueStore() override;

    bool Active = false;
    QString FileName;
    QList<TStoredValue> Items;

    QString About() const { return QStringLiteral("s1.01"); }
    void SetAbout(const QString&) {}

    // Opens FileName as a new in-memory ini document (only when active and named; else none is open).
    void OpenFile();
    // The value of the first item of that name (case ignored), unscrambled; empty when none.
    Q_INVOKABLE QVariant ReadValue(const QString& name) const;
    // Sets the first item of that name, or adds a plain item.
    Q_INVOKABLE void WriteValue(const QString& name, const QVariant& value);
    // Writes the items into "KvStored" and the document to disk, under the file's lock onto the file
    // as it is now: of a file this store loaded or saved before, only the items changed since (by
    // WriteValue or in Items), so that values other programs saved meanwhile stay; of another file
    // (or a first save), every item.
    Q_INVOKABLE void SaveToFile();
    // Takes the values of "KvStored" into the items of the same name, adding plain items for the
    // others. Files written by older versions, with scrambled values as raw text, load as well.
    void LoadFromFile();

    // How a held value is written into the file, and read back: values that a text line cannot
    // carry as they are (line breaks, control characters, unpaired surrogates, outer blanks) are
    // written as a marked Base64 of their code units.
    static QString ToFileText(const QString& held);
    static QString FromFileText(const QString& text);

private:
    int IndexOf(const QString& name) const;

    std::unique_ptr<platform::TMemIniFile> ini_;
    // What the file held, as far as this store knows: the file (its real name), and the file text of
    // each name as last loaded or saved (or held when loaded, for items the file lacked), by the
    // name as the file compares it; the names written through WriteValue since.
    QString knownFile_;
    QHash<QString, QString> known_;
    QSet<QString> written_;
    // Items' names as the file compares them -> index of the first item of that name. indexed_
    // shares Items' storage while the index holds: any change of Items from outside detaches Items
    // from it, which tells the index to be built again.
    mutable QList<TStoredValue> indexed_;
    mutable QHash<QString, int> index_;
};
