#pragma once
// TKvGenelCmp: the one service component of a program. The host creates it once, calls Init and
// hands it to every form and component that needs folders, translation, messages, utilities or
// database services. The methods are grouped by concern; each concern has its own source file
// (KvGenelU_<Concern>.cpp).
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/core/DateTime.h"

#include <functional>

class QWidget;
class QTimer;
class TFileSearch;
class TJvBalloonHint;
class TsDBNavigator;
class TDataSet;
class TKvWinButton;
class TADConnection;
class QToolButton;
class QTabWidget;
class QComboBox;
class QProgressBar;
class QStatusBar;
class TKvValueStore;
namespace platform {
class TStringList;
}

enum class TDatabaseType { dbtFirebird, dbtSQLServer };

class TKvGenelCmp : public QObject {
    Q_OBJECT
    Q_PROPERTY(TDatabaseType DatabaseType MEMBER FDatabaseType)
    Q_PROPERTY(QString DBUserName MEMBER FDBUserName)
    Q_PROPERTY(QString DBPassword MEMBER FDBPassword)
    Q_PROPERTY(QString DBCharSet MEMBER FDBCharSet)
    Q_PROPERTY(QString DBCollate MEMBER FDBCollate)
    Q_PROPERTY(bool DBIsUnicode READ DBIsUnicode WRITE SetDBIsUnicode)
    Q_PROPERTY(QString DBServer MEMBER FDBServer)
    Q_PROPERTY(bool Yetkili MEMBER FYetkili)
    Q_PROPERTY(bool YetkiliDuzeyi MEMBER FYetkiliDuzeyi)
    Q_PROPERTY(quint16 Cevap MEMBER FCevap)
    Q_PROPERTY(bool SoruSor MEMBER FSoruSor)
    Q_PROPERTY(quint16 MesajTipi MEMBER FMesajTipi)

public:
    Q_ENUM(TDatabaseType)

    explicit TKvGenelCmp(QObject* owner = nullptr);
    ~TKvGenelCmp() override;

    // ---- Core ----------------------------------------------------------------------------------
    void Init(TJvBalloonHint* balloonHint, TFileSearch* fileSearch, TsDBNavigator* dbNavigator16,
              TsDBNavigator* dbNavigator32, QObject* veritabani, QObject* bekleForm,
              TDataSet* baslikDataSet, bool sadeceTarih);
    void Assign(const TKvGenelCmp& source);
    bool YetkilimiFunc() const;

    bool DBIsUnicode() const { return FDBIsUnicode; }
    void SetDBIsUnicode(bool value);

    TFileSearch* FileSearch() const { return FFileSearch; }
    void SetFileSearch(TFileSearch* value) { FFileSearch = value; }
    TJvBalloonHint* BalloonHint() const { return FBalloonHint; }
    void SetBalloonHint(TJvBalloonHint* value) { FBalloonHint = value; }
    TsDBNavigator* DBNavigator16() const { return FDBNavigator16; }
    TsDBNavigator* DBNavigator32() const { return FDBNavigator32; }

    // The hidden window's two messages, posted from any thread, run later on the GUI thread.
    // 5143: run a deferred notify event with the component as sender (an empty event does nothing).
    using TNotifyEvent = std::function<void(QObject* sender)>;
    void PostDeferredCall(TNotifyEvent event);
    // 5144: show the skin-settings dialog for a skin manager; the dialog installs the hook.
    using SkinSettingsHook = std::function<void(QObject* skinManager)>;
    static void SetSkinSettingsHook(SkinSettingsHook hook);
    void PostShowSkinSettings(QObject* skinManager);

    // ---- Folders and small files (KvGenelU_Folders.cpp) ------------------------------------------
    // Every folder ends in "/". The folders below the settings folder and the temporary folder are
    // created (with their parents) when missing; a folder that cannot be created raises
    // platform::Exception. The user name becomes one safe folder level ("/", "\\", control
    // characters and dot-only names are replaced), so it never leads outside the tree.
    QString ProgramDizini() const;   // the executable's folder (or the one set for tests)
    QString DataDizini() const;      // ProgramDizini + "Settings/"
    QString IniDizini() const;       // DataDizini + "Ini/" [+ user name + "/"]
    QString FormAyarDizini() const;  // IniDizini + "FormSetting/"
    QString GridDizini() const;      // IniDizini + "Grid/"
    QString KisayolDizini() const;   // IniDizini + "ShortCuts/"
    QString RaporIniDizini() const;  // IniDizini + "Report/"
    QString TempDizini() const;      // ProgramDizini + "TEMP/" + (user name or "ADMIN") + "/"; created
    QString RaporDizini() const;     // ProgramDizini + "Reports/"; not created
    QString DefDizaynDizini() const; // ProgramDizini + "DefDesign/"; not created
    QString UtilsDizini() const;     // the program folder's parent + "Utils/"; not created
    // Sets the program folder for the whole process ("" = the executable's folder again; tests).
    static void SetProgramDizini(const QString& folder);
    // Appends "dd.mm.yyyy hh:nn : " + text + CR LF to IniDizini + "Error.Log"; never raises.
    void AddError(const QString& text) const;
    // Byte-order mark of a file: 1 UTF-8, 2 UTF-16 big-endian, 3 UTF-16 little-endian, 4 none.
    // Raises platform::Exception when the file cannot be read.
    quint8 GetFileHeader(const QString& fileName) const;
    // Value of the first line name=value (name compared without case); empty when the file or the
    // line is missing; raises when the file exists but cannot be read.
    QString FileLoadToString(const QString& fileName, const QString& name) const;
    // Writes the text as lines with CR LF, replacing the file whole or not at all; raises on failure.
    void StringSaveToFile(const QString& text, const QString& fileName) const;
    // Sets key=value in the section of ini lines: replaces the section's first line with that key
    // (compared without case), else inserts the line at the end of the section (adding the section
    // header at the end when missing).
    void KvWriteIniFile(platform::TStringList& lines, const QString& section, const QString& key,
                        const QString& value) const;

    // ---- Dataset snapshots (KvGenelU_Snapshot.cpp) ------------------------------------------------
    // Writes every record of the dataset to an ini file: section "RecNo<n>" per record, key = field
    // name. Numbers and date-time serials are written with "." and full precision; texts with line
    // breaks, control characters or blanks at either end (and binary blobs) are written escaped after
    // the prefix "~ML~". The file is replaced whole or not at all; errors raise.
    void JvMemorySaveToFile(TDataSet* dataSet, const QString& fileName) const;
    // Opens the dataset and appends the records of such a file (a missing file adds nothing). Fields
    // the dataset lacks and values that do not convert are skipped; when a record cannot be posted
    // it is cancelled and the error raised, the dataset staying open and usable.
    void JvMemoryLoadFromFile(TDataSet* dataSet, const QString& fileName) const;

    // ---- Translation (KvGenelU_Lang.cpp) ----------------------------------------------------------
    // The translation of a Turkish text through FileSearch, its key coded as the form translation
    // codes captions (TFileSearch::AnahtarKodla); without a table, or without an entry, the text
    // itself with each "^M" turned into a line break ("\n").
    QString _(const QString& text) const;
    // Every CR LF, lone CR and lone LF -> token, then every "&" removed.
    static QString EncodeLineBreak(const QString& text, const QString& token);
    // Every token -> line break ("\n").
    static QString DecodeLineBreak(const QString& text, const QString& token);
    static QString AccellTemizle(const QString& text);
    void ControlDilYukle(QWidget* form);
    bool TurkceAraYuz() const;
    // Hands the set-up's "SelectedLang.Ini" (program folder, LANGUAGEFILE=...) to a storage that has
    // an invokable WriteValue(QString, QVariant) (and SaveToFile(), called when present); the file is
    // deleted only once the choice it holds is stored.
    void IlkCalistirmaDilAyarla(QObject* storage);
    // Developer tools, active only where the marker file DilCikarmaIsaretDosyasi() exists: collect the
    // field names of list forms ("ComboSIRA2" of the sort frame) into a key file for translators.
    void VeritabaniDilDosyasiCikarTek(const QString& fileName, QObject* form);
    void VeritabaniDilDosyasiCikarToplu(const QString& fileName);
    QString DilCikarmaIsaretDosyasi() const;  // TempDizini() + "programci_dil_dosyasi.txt"
    QString DilCikarmaFormListesi() const;    // TempDizini() + "activeform.ini"

    // ---- Messages (KvGenelU_Messages.cpp) ---------------------------------------------------------
    // Shows an information text as a balloon on the control (kind other than 1, a control and a
    // balloon given), else as a message box. The caller translates the text.
    void MesajBilgi(const QString& text, quint16 mesajTipi = 0, QWidget* control = nullptr);
    // When the condition holds: focus the control, show the text, then stop the action (EAbort).
    void MesajBilgiExit(bool kosul, const QString& text, quint16 mesajTipi = 0, QWidget* control = nullptr);
    // When the condition holds: let the dataset's controls show again, focus the control, show the
    // text (when there is one), then stop the action (EAbort).
    void MesajBilgiExitDs(TDataSet* dataSet, bool kosul, const QString& text, quint16 mesajTipi = 0,
                          QWidget* control = nullptr);
    // When the condition holds: focus the control, show the text and return false; else true.
    bool MesajBilgiExitF(bool kosul, const QString& text, quint16 mesajTipi = 0, QWidget* control = nullptr);
    // Confirmation box: 0 delete, 1 save changes; any other kind answers Cancel (2) unasked.
    int MesajGosterONAY(quint8 tip);
    // Yes/No question; the flags are or-ed into MB_YESNO.
    int MesajYESNO(const QString& text, unsigned flags1 = 0, unsigned flags2 = 0);
    // The Turkish explanation (problem, solution, note) of a database or system error text, without
    // the side effects on a connection: which rule matched, and its text.
    struct HataAciklamasi {
        int kural = 0;  // 1..11 the rules, 12 a unique-key violation, 0 none
        QString metin;
    };
    HataAciklamasi HataMetniCoz(const QString& hataMetni) const;
    // The explanation of a unique-key violation from the table and field the constraint covers.
    QString UniqueMesajMetni(const QString& tablo, const QString& alan) const;
    // The constraint named in a unique-key violation text, read between its quotes; empty when none.
    static QString UniqueKisitAdi(const QString& hataMetni);
    // The explanation of an error text. Lost or unreachable servers close the connection and, unless
    // the context's "ProgramCalisiyor" property is non-zero, the main window; an unreachable database
    // file closes the connection.
    QString HataMesajBul(TADConnection* connection, QObject* context, const QString& hataMetni);
    // The explanation of a unique-key violation, naming the table and field its constraint covers;
    // empty when the text is no such violation or the database cannot tell.
    QString UNIQUEMesajBul(TADConnection* connection, const QString& hataMetni);
    // The MS SQL Server query of UNIQUEMesajBul for a constraint (field, table).
    static QString UniqueSorguSQLServer(const QString& kisit);

    // ---- Control helpers (KvGenelU_Controls.cpp) -------------------------------------------------
    // Brings the control's tab page to the front, then focuses the control when it can take focus.
    void SetFocus(QWidget* control);
    // Dresses a navigator from the template navigator of its size (pictures, hints, captions).
    void NavigatorResimAktar(TsDBNavigator* navigator);
    // Applies the stored colours BUTON_FONTCOLOR, BUTON_OVERCOLOR, BUTON_STARTCOLOR, BUTON_ENDCOLOR.
    void AssignKvWinButton(TKvWinButton* button, const TKvValueStore* store);
    // The nearest ancestor (up to and including the window) of the class; null for a window itself.
    QWidget* ComponentParentBulClass(const QWidget* component, const QMetaObject& cls) const;
    // True when the target lies on the way from the component up to its window.
    bool ComponentParentBulComp(const QWidget* component, const QWidget* target) const;
    // Enables or disables every visible action among the list's own actions.
    void ActionListEnabled(QObject* actionList, bool enabled);
    // Opens the drop-down menu of a visible, enabled tool button.
    void SendDropdownMsg(QToolButton* button);
    // Shows the control in a temporary modal window under a title bar; the control is given back to
    // its parent, hidden, whatever happens. Returns the dialog's result.
    int PanelFormGoster(QWidget* control, const QString& title, bool boyutKoru);
    // Shows the control as a drop-down popup under the anchor; the popup gives it back on closing.
    void PanelPopupGoster(QWidget* control, QWidget* anchor, const QString& title, bool baslikGoster,
                          bool aktiflestir);
    void PageControlHideAllTabs(QTabWidget* pageControl, QWidget* page);
    void ComboDropDown(QObject* sender);
    // Widens the drop-down list to its widest item (plus a 25-pixel margin).
    void ComboBoxAutoDropDownWidht(QComboBox* combo);
    int GetTextWidth(const QWidget* form, const QString& text) const;
    // Puts a progress gauge on a status bar from the left position to the right edge.
    void SBarProgressOlst(QProgressBar* gauge, QStatusBar* statusBar, int left, const QString& text);
    void StatusBarRefresh(QStatusBar* statusBar);
    // Repaints every control the owner holds; a failing one does not stop the others.
    void ThemeControlRefresh(QObject* owner);
    // Drop-down lists while enabled, editable drop-downs while disabled.
    void DBComboStyleAyarla(const QList<QComboBox*>& combos);
    // Enables or disables the container's child controls and colours their faces accordingly.
    void ControlsEnabled(QWidget* container, bool enabled);
    // The first of the owner's objects with the exact name, in order; frames are searched, not matched.
    QObject* FindComponent(const QObject* owner, const QString& name) const;
    // Total height of the owner's visible controls that follow its top edge.
    int ControlGetTopStart(const QObject* owner) const;
    // Makes the focused control commit its edit as if it had lost the focus.
    void ControlExitMessage();

    // ---- Operating system (KvGenelU_OS.cpp) ---------------------------------------------------------
    // The computer's name, safe as part of a file name.
    QString GetMachine() const;
    // Windows version code (0 unknown or no Windows, 1..9 the known versions).
    quint8 GetWinVersion() const;
    bool IsOSNT() const;
    // 1 when the program may run on this system, else 0 after telling the user.
    int ProgramOSControl(quint8 enYuksekKod, const QString& programAdi);
    // Running processes of this machine whose executable file name equals the name (ASCII case ignored).
    int CalisanProgramSay(const QString& exeAdi) const;
    // Copies of this program running on the machine when it serves remote sessions; 0 otherwise.
    int GetTerServExeCount() const;
    QString GetLocalIP() const;
    // Open a mail or web address; anything else is refused (false).
    bool MailTo(const QString& adres);
    bool WebTo(const QString& adres);
    // Opens a document, or starts a program with its parameters split into arguments (no shell).
    bool ShellExec(const QString& dosya, const QString& parametreler);
    // Opens a compiled HTML help file, on the topic mapped to the object's class name when there is one.
    bool RunCHMFile(const QString& yardimDosyasi, const QObject* nesne, const QStringList& konuHaritasi);
    // Hands a ready print file to a printer (the default one when empty); 0 or an error code.
    int SpoolFile(const QString& dosya, const QString& yaziciAdi);
    // Waits while the application keeps processing its events.
    void KvDelay(int ms);

    // ---- Text and numbers (KvGenelU_Text.cpp, KvGenelU_Crypt.cpp) -------------------------------
    // Amounts are extended precision. Empty captions stand for the translated "Borç", "Alacak", "Sıfır".
    QString BorcAlacakHesapla(long double borc, long double alacak, int decimals, const QString& borcText = {},
                              const QString& alacakText = {}, const QString& sifirText = {}) const;
    // The lines between the lines "<[tag]>" and "</[tag]>" (whole lines, case ignored), joined with CR LF.
    QString StringGetPart(const QString& text, const QString& tag) const;
    // Mode 0 half away from zero, 1 toward zero, 2 toward positive infinity; another mode leaves the
    // number as it is. Negative decimals round to tens, hundreds and so on.
    long double SayiYuvarla(quint8 mode, long double number, long double decimals) const;
    // The fractional part as the number's 15-digit text shows it (no binary noise), with its sign.
    long double KvFrac(long double number) const;
    long double KvABS(long double number, int decimals) const;
    // With sifirAtla and a zero among them the other (larger) value wins.
    long double KvMin(long double a, long double b, bool sifirAtla) const;
    QString BooleanToStr(bool value, const QString& trueText, const QString& falseText) const;
    bool StrToBoolean(const QString& text, const QString& trueText, const QString& falseText,
                      bool defaultValue) const;
    int BooleanToInt(bool value, int trueValue, int falseValue) const;
    bool IntToBoolean(int value, int trueValue, int falseValue, bool defaultValue) const;
    bool KvIn(const QString& text, const QStringList& list) const;
    // Null or unconvertible values give the default.
    long double VarToFloat(const QVariant& value, long double defaultValue) const;
    // Null gives the default; an unconvertible value raises platform::EConvertError.
    int VarToInteger(const QVariant& value, int defaultValue) const;
    // The number's text left-padded with "0" up to length characters.
    QString NumaraUret(long double number, int length) const;
    // Numeric comparison of two lines of a list (-1, 0, 1); a non-number raises the conversion error.
    int SListCustomSortExtended(const platform::TStringList& list, int index1, int index2) const;
    // Folding to plain upper-case ASCII, length kept ("ş" -> "S", "i" -> "I"); an apostrophe becomes a blank.
    QString FUPEng(const QString& text) const;
    QChar CharFUpEng(QChar c) const;
    // Bitwise complement of every UTF-16 unit; its own inverse.
    QString EnDeCrypt(const QString& text) const;
    // Upper case by the Turkish rules ("i" -> "İ", "ı" -> "I").
    QString KvUpperCase(const QString& text) const;
    // Blowfish (ECB, padding of n bytes of value n) and Base64, on bytes of the ANSI code page (UTF-8).
    // The key schedule of the last password is kept, so encrypting many cells costs one schedule.
    // An empty password raises platform::Exception. A wrong password gives unreadable bytes, never a crash.
    QByteArray MadSifrele(const QByteArray& text, const QByteArray& password) const;
    QByteArray MadSifreCoz(const QByteArray& text, const QByteArray& password) const;
    // Split at the last blank: part 1 the first names, any other part the surname.
    QString AdSoyadAyir(const QString& adSoyad, quint16 part) const;
    // Turkish identity number: 11 ASCII digits, the first not 0, both check digits right.
    bool CheckTCNoA(const QString& tcNo) const;
    // Focuses the control and tells the user when a non-empty number fails CheckTCNoA.
    void CheckTCNoB(const QString& tcNo, QWidget* control);
    using TStringArrayYuz = QString[100];
    // Stores each value in the first empty entry; values with no free entry are dropped.
    void SetStringArrayYuz(TStringArrayYuz& dizi, const QStringList& values, bool clear) const;
    // A Turkish mobile number as "90-5xx-xxxxxxx", or "????????????" when it is not one.
    QString CepTelKontrol(const QString& phone) const;
    // Message text made safe for SMS: Turkish letters folded, quotes and tabs blanked, CR LF to a blank.
    QString CepTelHarfDuzelt(const QString& text) const;
    // 32 upper-case hexadecimal digits from the cryptographic random source.
    QString GenerateRandomString() const;

    // ---- Amount in words (KvGenelU_Words.cpp) ------------------------------------------------------
    // Turkish words of an amount from 0 to 999,999,999,999,999 ("Yüz . TL Beş . Kr "); 0 gives the
    // empty text; a negative or larger amount raises platform::Exception.
    QString SayiyiYaziyaCevir(long double amount, int decimals, const QString& currency,
                              const QString& subUnit) const;
    // English words ("one hundred and ten dollars and five cents."); amounts of 10^18 and more give "ERROR:".
    QString SayiyiYaziyaCevirEng(long double amount, int decimals, const QString& currency,
                                 const QString& subUnit) const;

    // ---- Dates (KvGenelU_Dates.cpp) ------------------------------------------------------------------
    // Overlap of two ranges in whole minutes, the end second counting as part of a range.
    int KesisenSureInt(platform::TDateTime s1, platform::TDateTime e1, platform::TDateTime s2,
                       platform::TDateTime e2) const;
    // Length of the overlap of two ranges, 0 when they do not overlap.
    long double KesisenSureExt(long double s1, long double e1, long double s2, long double e2) const;
    // Period types: 0 day, 1 ISO week, 2 month, 3 quarter, 4 half year, 5 year. Caption of the period
    // holding the date, its last day in endDate. A date of 0 or less, or another type, gives "".
    QString AnalizGunBul(platform::TDateTime date, int periodType, platform::TDateTime& endDate) const;
    // Caption of a stored period key ("0YYYYMMDD", "1YYYYWWMM", "2YYYYMM", "3YYYYQ", "4YYYYH", "5YYYY").
    QString AnalizGunBulDB(const QString& key) const;
    // 23:59:59.999, the last moment of a day.
    platform::TDateTime GetLastTime() const;
    platform::TDateTime GetDate(platform::TDateTime value) const;
    platform::TDateTime GetTime(platform::TDateTime value) const;

    // State shared by the concerns; public so that every concern's source can reach it.
    TDatabaseType FDatabaseType = TDatabaseType::dbtFirebird;
    QString FDBUserName, FDBPassword, FDBCharSet, FDBCollate, FDBServer;
    bool FDBIsUnicode = false;
    bool FYetkili = false, FYetkiliDuzeyi = false;
    quint16 FCevap = 0;
    bool FSoruSor = true;
    quint16 FMesajTipi = 0;

    QString ScriptHatasi;
    QTimer* SunucuTimer = nullptr;
    quint32 SonTick = 0;
    double SunucuTarihi = 0.0;
    QPointer<QObject> Veritabani;
    QPointer<QObject> BekleForm;
    TDataSet* BaslikDataSet = nullptr;
    bool DilCikarma = false;
    bool SadeceTarih = false;
    QString KullaniciAdi;

protected:
    bool event(QEvent* e) override;

private:
    void CursorYukle();
    // Captions show only while the navigator's buttons are wide enough for them.
    void NavigatorResize(TsDBNavigator* navigator);

    TFileSearch* FFileSearch = nullptr;
    TJvBalloonHint* FBalloonHint = nullptr;
    TsDBNavigator* FDBNavigator16 = nullptr;
    TsDBNavigator* FDBNavigator32 = nullptr;
};

// Unit functions of the operating-system helpers.
// True when the program runs in a remote session.
bool UzakOturum();
// The product version of a file: for a shared library the version its file name carries
// (libfbclient.so.3.0.11 gives "3.0.11"); empty when the file tells none.
QString DosyaUrunSurumu(const QString& dosyaAdi);
