/*
 * Helpers for the language files: removing accelerator marks, turning line breaks into a token and
 * back, translating through a TFileSearch, and moving the set-up's language choice into a storage
 * object. The rest collect translation keys from database field names.
 * VeritabaniDilDosyasiCikarTek reads one form's sort combo and appends the keys the key file
 * lacks. VeritabaniDilDosyasiCikarToplu triggers the main form's menu actions one by one and runs
 * that collection on each MDI child they open. Both do nothing unless the marker file exists, and
 * the bulk run deletes the key file first, so its collection starts empty.
 */
#include "general/LanguageFiles.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include "general/ControlHelpers.h"
#include "general/FileSearch.h"
#include "platform/core/StringList.h"

namespace kv {

namespace {

// The new-form notification that the form framework sends to a window it opened (message 5120).
const QEvent::Type kYeniFormMesaji = static_cast<QEvent::Type>(QEvent::User + 5120);

// Sets the flag for the lifetime of the guard and clears it on every way out.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    // Copying is deleted so two guards never share one flag; otherwise the first one destroyed
    // would clear it while the other still runs.
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    // A reference, so the guard changes the caller's variable, which must outlive the guard.
    bool& flag_;
};

// The name part of a key-file line: the text before its first "=" (none without one).
QSet<QString> KeyNames(const platform::TStringList& lines)
{
    // A set makes each later membership test cheap; for example, the lines "A= " and "B.C=x" give
    // {"A", "B.C"}.
    QSet<QString> names;
    for (const QString& line : lines) {
        // Only the first "=" splits the line, so "A=B=C" yields the name "A"; the name is kept as
        // written, blanks included.
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0)
            names.insert(line.left(eq));
    }
    return names;
}

// Reaches QObject::receivers, which Qt keeps protected, to ask whether an action has a handler.
struct SignalProbe : QAction {
    static bool HasTriggerHandler(const QAction* action)
    {
        // A pointer to the protected member is taken through the derived class and then applied to
        // a plain QAction; no SignalProbe object is ever made.
        const auto receivers = &SignalProbe::receivers;
        // SIGNAL() builds the string form that receivers() expects; a count above zero means
        // something is connected to triggered(bool), so triggering the action would run code.
        return (action->*receivers)(SIGNAL(triggered(bool))) > 0;
    }
};

// Menu items the bulk extraction never clicks: those that close a window, delete or quit.
bool ClosesDeletesOrQuits(const QAction* action)
{
    if (action->menuRole() == QAction::QuitRole)
        return true;
    // The list is built once, on the first call; the platform's standard Quit, Close and Delete
    // bindings are added to the fixed keys, so platform-specific shortcuts are caught too.
    static const QList<QKeySequence> dangerousKeys = [] {
        QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_F4),
                                 QKeySequence(Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_Delete)};
        keys += QKeySequence::keyBindings(QKeySequence::Quit);
        keys += QKeySequence::keyBindings(QKeySequence::Close);
        keys += QKeySequence::keyBindings(QKeySequence::Delete);
        return keys;
    }();
    // One matching shortcut among all of the action's shortcuts is enough.
    for (const QKeySequence& key : action->shortcuts()) {
        if (dangerousKeys.contains(key))
            return true;
    }
    static const QStringList nameParts{QStringLiteral("kapat"),  QStringLiteral("cikis"), QStringLiteral("çıkış"),
                                       QStringLiteral("exit"),   QStringLiteral("quit"),  QStringLiteral("close"),
                                       QStringLiteral("delete"), QStringLiteral("sil")};
    // The object name is lower-cased and matched anywhere; for example, "ActionClose" becomes
    // "actionclose", which contains "close".
    const QString name = action->objectName().toLower();
    for (const QString& part : nameParts) {
        if (name.contains(part))
            return true;
    }
    // The shown text is matched word by word on each word's start, so longer forms of a listed
    // word also match; accelerator marks are removed first, so "&Close" reads as "close".
    static const QStringList wordStarts{QStringLiteral("kapat"),  QStringLiteral("çık"),    QStringLiteral("cık"),
                                        QStringLiteral("sil"),    QStringLiteral("kaldır"), QStringLiteral("sonlandır"),
                                        QStringLiteral("exit"),   QStringLiteral("quit"),   QStringLiteral("close"),
                                        QStringLiteral("delete"), QStringLiteral("remove")};
    // Splits on any run of non-word characters; the Unicode option makes letters such as ç and ı
    // count as word characters.
    static const QRegularExpression wordSplit(QStringLiteral("[^\\w]+"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    const QStringList words = AccellTemizle(action->text()).toLower().split(wordSplit, Qt::SkipEmptyParts);
    for (const QString& word : words) {
        for (const QString& start : wordStarts) {
            if (word.startsWith(start))
                return true;
        }
    }
    return false;
}

// Writes a named value into a storage that offers WriteValue(QString, QVariant or QString).
bool WriteStoredValue(QObject* storage, const QString& name, const QString& value)
{
    if (storage == nullptr)
        return false;
    const QMetaObject* meta = storage->metaObject();
    // The method is looked up by its normalized signature, so only slots or invokable methods are
    // found; the QVariant overload is tried before the QString one.
    if (meta->indexOfMethod("WriteValue(QString,QVariant)") >= 0)
        return QMetaObject::invokeMethod(storage, "WriteValue", Qt::DirectConnection, Q_ARG(QString, name),
                                         Q_ARG(QVariant, QVariant(value)));
    if (meta->indexOfMethod("WriteValue(QString,QString)") >= 0)
        return QMetaObject::invokeMethod(storage, "WriteValue", Qt::DirectConnection, Q_ARG(QString, name),
                                         Q_ARG(QString, value));
    // False also covers a storage that offers neither overload.
    return false;
}

}  // namespace

QString AccellTemizle(const QString& text)
{
    // Every "&" is removed, both halves of a doubled "&&" included.
    QString result = text;
    return result.remove(u'&');
}

QString EncodeLineBreak(const QString& text, const QString& token)
{
    QString result = text;
    // CR LF is replaced first so it becomes one token, not two; for example, "a\r\nb\nc" with the
    // token "^M" gives "a^Mb^Mc", and accelerator marks are removed afterwards.
    result.replace(QLatin1String("\r\n"), token).replace(u'\r', token).replace(u'\n', token);
    return AccellTemizle(result);
}

QString DecodeLineBreak(const QString& text, const QString& token)
{
    // Most texts hold not even the token's first character: one quick scan says so.
    if (token.isEmpty() || !text.contains(token.front()) || !text.contains(token))
        return text;
    // Each occurrence becomes a single LF, so a text encoded from CR LF decodes to LF alone.
    QString result = text;
    return result.replace(token, QStringLiteral("\n"));
}

QString Cevir(TFileSearch* files, const QString& text)
{
    QString translation;
    // A translation found by the files is returned as it stands; this function applies no
    // DecodeLineBreak to it.
    if (files != nullptr && files->Cevir(text, translation))
        return translation;
    return DecodeLineBreak(text, QStringLiteral("^M"));
}

void ControlDilYukle(TFileSearch* files, QWidget* form)
{
    if (files != nullptr)
        files->DilDosyasiYukle(form);
}

bool TurkceAraYuz(const TFileSearch* files)
{
    if (files == nullptr)
        return true;
    // The name is passed through TFileSearch::AsciiLowerFileName before it is compared with both
    // spellings.
    const QString name = TFileSearch::AsciiLowerFileName(files->Filename());
    return name == QStringLiteral("türkçe.lng") || name == QStringLiteral("turkce.lng");
}

void IlkCalistirmaDilAyarla(const QString& programFolder, QObject* storage)
{
    // programFolder must end with a path separator, because the file name is appended to it
    // directly.
    const QString path = programFolder + QStringLiteral("SelectedLang.Ini");
    if (!QFileInfo(path).isFile())
        return;
    platform::TStringList lines;
    lines.LoadFromFile(path);  // an unreadable file raises before anything is deleted
    // Values reads the text after "LANGUAGEFILE=" from the loaded lines.
    const QString choice = lines.Values(QStringLiteral("LANGUAGEFILE"));
    // An empty choice stores nothing, but the file is still removed below.
    if (!choice.isEmpty()) {
        if (!WriteStoredValue(storage, QStringLiteral("LANGUAGEFILE"), choice))
            return;  // keep the set-up's choice for a run that can store it
        // SaveToFile is called only when the storage offers it, and its outcome does not stop the
        // removal.
        if (storage->metaObject()->indexOfMethod("SaveToFile()") >= 0)
            QMetaObject::invokeMethod(storage, "SaveToFile", Qt::DirectConnection);
    }
    QFile::remove(path);
}

QString DilCikarmaIsaretDosyasi(const QString& tempFolder)
{
    // tempFolder must end with a path separator, here and in DilCikarmaFormListesi.
    return tempFolder + QStringLiteral("programci_dil_dosyasi.txt");
}

QString DilCikarmaFormListesi(const QString& tempFolder) { return tempFolder + QStringLiteral("activeform.ini"); }

void VeritabaniDilDosyasiCikarTek(const QString& fileName, QObject* form, const QString& markerFile)
{
    if (!QFileInfo::exists(markerFile) || form == nullptr)
        return;
    QObject* frame = FindComponent(form, QStringLiteral("FR_FilterSort1"));
    // The combo is looked up inside the filter frame when the form has one, and on the form itself
    // otherwise.
    QObject* combo = FindComponent(frame != nullptr ? frame : form, QStringLiteral("ComboSIRA2"));
    if (combo == nullptr)
        return;
    platform::TStringList keys;
    // A missing key file starts from an empty list, so the first run creates the file.
    if (QFileInfo(fileName).isFile())
        keys.LoadFromFile(fileName);
    // names holds the keys already in the file plus those added in this loop, so a field listed
    // twice is written once.
    QSet<QString> names = KeyNames(keys);
    const QString custom = QStringLiteral("OZELALANTANIM_");
    // Without a "FieldList" property the list is empty, and the file is saved unchanged.
    const QStringList fields = combo->property("FieldList").toStringList();
    // The loop starts at index 1, so the list's first entry is never collected.
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const QString& field = fields[i];
        if (field.contains(custom))
            continue;
        if (!names.contains(field)) {
            keys.Add(field + QStringLiteral("= "));
            names.insert(field);
        }
        // For "CARI.UNVAN" the key "CARI.UNVAN= " is added, then the part before the first dot as
        // "CARI= "; a field without a dot gives an empty prefix, which is skipped.
        const qsizetype dot = field.indexOf(u'.');
        const QString prefix = dot < 0 ? QString() : field.left(dot);
        if (!prefix.trimmed().isEmpty() && !names.contains(prefix)) {
            keys.Add(prefix + QStringLiteral("= "));
            names.insert(prefix);
        }
    }
    // The file is rewritten in full, even when nothing was added.
    keys.SaveToFile(fileName);
}

void VeritabaniDilDosyasiCikarToplu(const QString& fileName, QObject* owner, const QString& markerFile,
                                    const QString& formListFile, bool& extracting)
{
    if (!QFileInfo::exists(markerFile))
        return;
    // The main form is the one that owns the service component, else the application's main window.
    QWidget* mainForm = qobject_cast<QWidget*>(owner);
    // A non-widget owner falls back to the first QMainWindow among the top-level widgets, in the
    // order QApplication returns them.
    if (mainForm == nullptr) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->inherits("QMainWindow")) {
                mainForm = top;
                break;
            }
        }
    }
    // The key file is deleted before the main-form check, so even a run without a main form leaves
    // no old key file.
    QFile::remove(fileName);
    // From here on extracting is true; the guard clears it on every return, the one just below
    // included.
    FlagGuard guard(extracting);
    if (mainForm == nullptr)
        return;
    platform::TStringList formList;
    // Actions are held through QPointer, because triggering one can delete others; a deleted
    // action then reads as null and is skipped.
    QList<QPointer<QAction>> actions;
    for (QAction* action : mainForm->findChildren<QAction*>())
        actions.append(action);
    for (const QPointer<QAction>& action : actions) {
        if (!action || action->isSeparator() || action->menu() != nullptr || !SignalProbe::HasTriggerHandler(action) ||
            ClosesDeletesOrQuits(action))
            continue;
        // An exception from an action's handler is swallowed, so one failing menu item does not
        // end the run.
        try {
            action->trigger();
        } catch (...) {}
        // The MDI area is looked up again after each trigger; an action counts as having opened a
        // form only if an active subwindow with a widget follows it.
        auto* area = mainForm->findChild<QMdiArea*>();
        QMdiSubWindow* window = area != nullptr ? area->activeSubWindow() : nullptr;
        if (window == nullptr || window->widget() == nullptr)
            continue;
        QWidget* child = window->widget();
        formList.Add(child->objectName());
        // The list is saved after each form, so the file shows how far the run got even if a later
        // action never returns.
        formList.SaveToFile(formListFile);
        QEvent yeniForm(kYeniFormMesaji);
        // The event is delivered synchronously, so the form handles it before its keys are
        // collected.
        QCoreApplication::sendEvent(child, &yeniForm);
        VeritabaniDilDosyasiCikarTek(fileName, child, markerFile);
        window->close();
        // Events are processed after the close, so it is handled before the next action is
        // triggered.
        QCoreApplication::processEvents();
    }
}

}  // namespace kv
