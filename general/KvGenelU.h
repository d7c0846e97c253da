#pragma once
// TKvGenelCmp: the one service component of a program. The host creates it once, calls Init and
// hands it to every form and component that needs folders, translation, messages, utilities or
// database services. The methods are grouped by concern; each concern has its own source file
// (KvGenelU_<Concern>.cpp). Methods that need no component are one-line forwards to the free
// functions of namespace kv (Text.h, Numbers.h, Dates.h, Crypt.h, OsHelpers.h, ...), which can be
// called and tested without one.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "components/IKvGenel.h"
#include "general/ErrorTexts.h"
#include "general/FormFramework.h"
#include "platform/core/DateTime.h"
#include "platform/db/DataSet.h"
#include "platform/db/DatabaseType.h"
#include "platform/ui/KeyPressHook.h"
#include "text/Ceviri.h"
#include "text/Text.h"

#include <functional>

class QWidget;
class QPoint;
class QTableView;
class TJvDBGrid;
class QTimer;
class TFileSearch;
class TJvBalloonHint;
class TsDBNavigator;
class TDataSet;
class TField;
class TKvWinButton;
class TADConnection;
class TColumn;
class TJvCalcEdit;
class TADTransaction;
class TADQuery;
class TIBDatabase;
class TIBQuery;
class TIBSQL;
class TKvAdQuery;
class TKvIBQuery;
class TParam;
class TParams;
class TSQLDataSet;
class QToolButton;
class QTabWidget;
class QComboBox;
class QProgressBar;
class QStatusBar;
class TKvValueStore;
class TKvLangComboBox;
class TsGroupBox;
class TsScrollBox;
class QTreeWidget;
class QAction;
class QCheckBox;
class QKeyEvent;
class QMenu;
class TKVFormHeader;
class TKvTabMenu;
class TJvFormPlacement;
class TGraphic;
class TImage;
class TImage32;
class TJPEGImage;
namespace platform {
class TStringList;
namespace db {
struct FirebirdClient;
}
}  // namespace platform
namespace kv {
class SqlRunner;
struct MenuPencereleri;
struct DataSetOrtami;
}  // namespace kv

class TKvGenelCmp : public QObject, public IKvGenel {
    Q_OBJECT
    Q_PROPERTY(TDatabaseType DatabaseType READ DatabaseType WRITE SetDatabaseType)
    Q_PROPERTY(QString DBUserName READ DBUserName WRITE SetDBUserName)
    Q_PROPERTY(QString DBPassword READ DBPassword WRITE SetDBPassword)
    Q_PROPERTY(QString DBCharSet READ DBCharSet WRITE SetDBCharSet)
    Q_PROPERTY(QString DBCollate READ DBCollate WRITE SetDBCollate)
    Q_PROPERTY(bool DBIsUnicode READ DBIsUnicode WRITE SetDBIsUnicode)
    Q_PROPERTY(QString DBServer READ DBServer WRITE SetDBServer)
    Q_PROPERTY(bool Yetkili READ Yetkili WRITE SetYetkili)
    Q_PROPERTY(bool YetkiliDuzeyi READ YetkiliDuzeyi WRITE SetYetkiliDuzeyi)
    Q_PROPERTY(quint16 Cevap READ Cevap WRITE SetCevap)
    Q_PROPERTY(bool SoruSor READ SoruSor WRITE SetSoruSor)
    Q_PROPERTY(quint16 MesajTipi READ MesajTipi WRITE SetMesajTipi)

public:
    Q_ENUM(TDatabaseType)

    explicit TKvGenelCmp(QObject* owner = nullptr);
    ~TKvGenelCmp() override;

    // ---- Core ----------------------------------------------------------------------------------
    void Init(TJvBalloonHint* balloonHint, TFileSearch* fileSearch, TsDBNavigator* dbNavigator16,
              TsDBNavigator* dbNavigator32, QObject* veritabani, QObject* bekleForm, TDataSet* baslikDataSet,
              bool sadeceTarih);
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
    // 5144: show the skin-settings dialog for a skin manager (a TsSkinManagerKV), or hand the manager
    // to the hook when one is installed.
    using SkinSettingsHook = std::function<void(QObject* skinManager)>;
    static void SetSkinSettingsHook(SkinSettingsHook hook);
    void PostShowSkinSettings(QObject* skinManager);

    // ---- Folders and small files (KvGenelU_Folders.cpp) ----------------------------------------------
    // Every folder ends in "/". The folders below the settings folder and the temporary folder are
    // created (with their parents) when missing; a folder that cannot be created raises
    // platform::Exception. The user name becomes one safe folder level ("/", "\\", control
    // characters and dot-only names are replaced), so it never leads outside the tree.
    QString ProgramDizini() const override;  // the executable's folder (or the one set for tests)
    QString DataDizini() const;              // ProgramDizini + "Settings/"
    QString IniDizini() const override;      // DataDizini + "Ini/" [+ user name + "/"]
    QString FormAyarDizini() const;          // IniDizini + "FormSetting/"
    QString GridDizini() const override;     // IniDizini + "Grid/"
    QString KisayolDizini() const;           // IniDizini + "ShortCuts/"
    QString RaporIniDizini() const;          // IniDizini + "Report/"
    QString TempDizini() const override;     // ProgramDizini + "TEMP/" + (user name or "ADMIN") + "/"; created
    QString RaporDizini() const;             // ProgramDizini + "Reports/"; not created
    QString DefDizaynDizini() const;         // ProgramDizini + "DefDesign/"; not created
    QString UtilsDizini() const;             // the program folder's parent + "Utils/"; not created
    // Sets the program folder for the whole process ("" = the executable's folder again; tests).
    static void SetProgramDizini(const QString& folder);
    // Appends "dd.mm.yyyy hh:nn : " + text + CR LF to IniDizini + "Error.Log"; never raises.
    void AddError(const QString& text) const;
    // Small files and dataset snapshots (SmallFiles.h, Snapshot.h).
    quint8 GetFileHeader(const QString& fileName) const;
    QString FileLoadToString(const QString& fileName, const QString& name) const;
    void StringSaveToFile(const QString& text, const QString& fileName) const;
    void KvWriteIniFile(platform::TStringList& lines, const QString& section, const QString& key,
                        const QString& value) const;
    void JvMemorySaveToFile(TDataSet* dataSet, const QString& fileName) const;
    void JvMemoryLoadFromFile(TDataSet* dataSet, const QString& fileName) const;

    // ---- Translation (LanguageFiles.h; KvGenelU_Lang.cpp) ------------------------------------------
    // The translation of a Turkish text through FileSearch, its key coded as the form translation
    // codes captions (TFileSearch::AnahtarKodla); without a table, or without an entry, the text
    // itself with each "^M" turned into a line break ("\n").
    QString _(const QString& text) const override;
    // Every CR LF, lone CR and lone LF -> token, then every "&" removed.
    static QString EncodeLineBreak(const QString& text, const QString& token);
    // Every token -> line break ("\n").
    static QString DecodeLineBreak(const QString& text, const QString& token);
    static QString AccellTemizle(const QString& text);
    void ControlDilYukle(QWidget* form) override;
    bool TurkceAraYuz() const;
    // Hands the set-up's "SelectedLang.Ini" (program folder, LANGUAGEFILE=...) to a storage that has
    // an invokable WriteValue(QString, QVariant) (and SaveToFile(), called when present); the file is
    // deleted only once the choice it holds is stored.
    void IlkCalistirmaDilAyarla(QObject* storage);
    // Developer tools, active only where the marker file DilCikarmaIsaretDosyasi() exists: collect the
    // field names of list forms ("ComboSIRA2" of the sort frame) into a key file for translators.
    void VeritabaniDilDosyasiCikarTek(const QString& fileName, QObject* form);
    void VeritabaniDilDosyasiCikarToplu(const QString& fileName);
    QString DilCikarmaIsaretDosyasi() const override;  // TempDizini() + "programci_dil_dosyasi.txt"
    QString DilCikarmaFormListesi() const;             // TempDizini() + "activeform.ini"

    // ---- Messages (Messages.h, ErrorTexts.h; KvGenelU_Messages.cpp)
    // --------------------------------------------------------- Shows an information text as a balloon on the control
    // (kind other than 1, a control and a balloon given), else as a message box. The caller translates the text.
    void MesajBilgi(const QString& text, quint16 mesajTipi = 0, QWidget* control = nullptr) override;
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
    using HataAciklamasi = kv::HataAciklamasi;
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

    // ---- Control helpers (ControlHelpers.h; KvGenelU_Controls.cpp for those that use the component) --
    void SetFocus(QWidget* control);
    // Dresses a navigator from the template navigator of its size (pictures, hints, captions).
    void NavigatorResimAktar(TsDBNavigator* navigator);
    void AssignKvWinButton(TKvWinButton* button, const TKvValueStore* store);
    QWidget* ComponentParentBulClass(const QWidget* component, const QMetaObject& cls) const;
    bool ComponentParentBulComp(const QWidget* component, const QWidget* target) const;
    void ActionListEnabled(QObject* actionList, bool enabled);
    void SendDropdownMsg(QToolButton* button);
    int PanelFormGoster(QWidget* control, const QString& title, bool boyutKoru) override;
    // Shows the control as a drop-down popup under the anchor; the popup gives it back on closing,
    // and goes with the component when it is still open then.
    void PanelPopupGoster(QWidget* control, QWidget* anchor, const QString& title, bool baslikGoster, bool aktiflestir);
    void PageControlHideAllTabs(QTabWidget* pageControl, QWidget* page);
    void ComboDropDown(QObject* sender);
    void ComboBoxAutoDropDownWidht(QComboBox* combo);
    int GetTextWidth(const QWidget* form, const QString& text) const;
    void SBarProgressOlst(QProgressBar* gauge, QStatusBar* statusBar, int left, const QString& text);
    void StatusBarRefresh(QStatusBar* statusBar);
    void ThemeControlRefresh(QObject* owner);
    void DBComboStyleAyarla(const QList<QComboBox*>& combos);
    void ControlsEnabled(QWidget* container, bool enabled);
    QObject* FindComponent(const QObject* owner, const QString& name) const;
    int ControlGetTopStart(const QObject* owner) const;
    void ControlExitMessage();

    // ---- Wait panel (KvGenelU_Wait.cpp; TFiltreBeklemesi.h holds it for a scope) -----------------
    // Shows the wait message ("" stands for the translated "Lütfen Bekleyiniz...") for the form: in the
    // wait form given to Init (its label "RxLabel1"), else in a TPanelFiltreA named "PanelFILTRE" in
    // the middle of the form. Until FFormFiltreBitir the form takes no input and the list's actions
    // are disabled, while everything on the form stays as readable as it was. A second start shows
    // its own text. Neither raises.
    void FFormFiltreBasla(QWidget* form, QObject* actionList, const QString& text = {});
    void FFormFiltreBitir(QWidget* form, QObject* actionList);
    // FFormFiltreBitir, the dataset's controls enabled again however often they were disabled, then
    // the current action stopped silently (EAbort).
    [[noreturn]] void KvAbort(QWidget* form, QObject* actionList, TDataSet* dataSet);
    void PanelBackground(const QList<QWidget*>& controls);

    // ---- Operating system (OsHelpers.h; KvGenelU_OS.cpp for the two that tell the user) ------------
    QString GetMachine() const;
    quint8 GetWinVersion() const;
    bool IsOSNT() const;
    // 1 when the program may run on this system, else 0 after telling the user.
    int ProgramOSControl(quint8 enYuksekKod, const QString& programAdi);
    int CalisanProgramSay(const QString& exeAdi) const;
    int GetTerServExeCount() const;
    QString GetLocalIP() const;
    bool MailTo(const QString& adres);
    bool WebTo(const QString& adres);
    bool ShellExec(const QString& dosya, const QString& parametreler);
    // Opens a compiled HTML help file, on the topic mapped to the object's class name when there is one.
    bool RunCHMFile(const QString& yardimDosyasi, const QObject* nesne, const QStringList& konuHaritasi);
    int SpoolFile(const QString& dosya, const QString& yaziciAdi);
    void KvDelay(int ms);

    // ---- Text and numbers (Text.h, Numbers.h, Crypt.h; KvGenelU_Text.cpp) ----------------------
    // Amounts are extended precision. Empty captions stand for the translated "Borç", "Alacak", "Sıfır".
    QString BorcAlacakHesapla(long double borc, long double alacak, int decimals, const QString& borcText = {},
                              const QString& alacakText = {}, const QString& sifirText = {}) const;
    QString StringGetPart(const QString& text, const QString& tag) const;
    long double SayiYuvarla(quint8 mode, long double number, long double decimals) const;
    long double KvFrac(long double number) const;
    long double KvABS(long double number, int decimals) const;
    long double KvMin(long double a, long double b, bool sifirAtla) const;
    QString BooleanToStr(bool value, const QString& trueText, const QString& falseText) const;
    bool StrToBoolean(const QString& text, const QString& trueText, const QString& falseText, bool defaultValue) const;
    int BooleanToInt(bool value, int trueValue, int falseValue) const;
    bool IntToBoolean(int value, int trueValue, int falseValue, bool defaultValue) const;
    bool KvIn(const QString& text, const QStringList& list) const;
    long double VarToFloat(const QVariant& value, long double defaultValue) const;
    int VarToInteger(const QVariant& value, int defaultValue) const;
    QString NumaraUret(long double number, int length) const;
    int SListCustomSortExtended(const platform::TStringList& list, int index1, int index2) const;
    QString FUPEng(const QString& text) const;
    QChar CharFUpEng(QChar c) const;
    QString EnDeCrypt(const QString& text) const;
    QString KvUpperCase(const QString& text) const;
    QByteArray MadSifrele(const QByteArray& text, const QByteArray& password) const override;
    QByteArray MadSifreCoz(const QByteArray& text, const QByteArray& password) const;
    QString AdSoyadAyir(const QString& adSoyad, quint16 part) const;
    bool CheckTCNoA(const QString& tcNo) const;
    // Focuses the control and tells the user when a non-empty number fails CheckTCNoA.
    void CheckTCNoB(const QString& tcNo, QWidget* control);
    using TStringArrayYuz = kv::TStringArrayYuz;
    void SetStringArrayYuz(TStringArrayYuz& dizi, const QStringList& values, bool clear) const;
    QString CepTelKontrol(const QString& phone) const;
    QString CepTelHarfDuzelt(const QString& text) const;
    QString GenerateRandomString() const;

    // ---- Amount in words (AmountInWords.h), the Turkish words translated ---------------------------
    QString SayiyiYaziyaCevir(long double amount, int decimals, const QString& currency, const QString& subUnit) const;
    QString SayiyiYaziyaCevirEng(long double amount, int decimals, const QString& currency,
                                 const QString& subUnit) const;

    // ---- Dates (Dates.h), the period words translated ----------------------------------------------
    int KesisenSureInt(platform::TDateTime s1, platform::TDateTime e1, platform::TDateTime s2,
                       platform::TDateTime e2) const;
    long double KesisenSureExt(long double s1, long double e1, long double s2, long double e2) const;
    QString AnalizGunBul(platform::TDateTime date, int periodType, platform::TDateTime& endDate) const;
    QString AnalizGunBulDB(const QString& key) const;
    platform::TDateTime GetLastTime() const;
    platform::TDateTime GetDate(platform::TDateTime value) const;
    platform::TDateTime GetTime(platform::TDateTime value) const;

    // ---- SQL literals (SqlLiterals.h), in the component's dialect and date-only setting ----------
    QString SQLFiltreKodOlustur(const QString& value, int op) const;
    QString SQLTarihCevir(platform::TDateTime date, const QString& emptyText) const;
    QString SQLTarihCevirQ(platform::TDateTime date) const;
    QString SQLSaatCevir1(platform::TDateTime time) const;
    QString SQLSaatCevir2(const TField* field) const;
    QString SQLSaatCevirIns1(const TField* field) const;
    QString SQLSaatCevirIns2(platform::TDateTime time) const;
    QString SQLSayiCevir(long double number) const;
    QString SQLSayiCevirIns(long double number) const;
    QString SQLGetStr(const QString& text, bool quote) const;
    QString SQLSubStr(const QString& expression, int start, int length, bool quote) const;
    void SQLInsertEkle(platform::TStringList& list, const QString& table, const QStringList& fields,
                       const QStringList& values) const;
    platform::TDateTime SQLDateStrToDate(const QString& text) const;
    long double SQLdenSayiCevir(const QString& text, long double defaultValue) const;

    // ---- Shortcut files and menus (Shortcuts.h; KvGenelU_Shortcuts.cpp) -----------------------------
    // "MainMenu.ini", "ShortCuts.ini" and "Database.ini" of KisayolDizini.
    void KisayolAktarAnamenu(const QWidget* menu) const;
    void KisayolAktarForm(const QObject* actionList) const;
    // Also writes the shortcuts into the hints of the 32-pixel navigator template.
    void KisayolAktarNavigator(const QObject* actionList) const;
    bool MenuItemParentKontrol(const QAction* item) const;
    void KisayolMenuCaptionAyarla(const TKvValueStore* store, QAction* item) const;
    void KisayolCubuguDegistir(TKvValueStore* store, const kv::MenuPencereleri& host, QAction* tiklanacak,
                               QAction* menuDegistir) const;
    void MenuTreeViewAktar(const QWidget* menu, QTreeWidget* tree, int imageIndex, int selectedIndex) const;

    // ---- Dataset helpers (DataSetHelpers.h; KvGenelU_DataSets.cpp for those that use the component) --
    bool DsKontrol(const TDataSet* dataSet, int kind) const;
    void DsPost(TDataSet* dataSet);
    void DsCancel(TDataSet* dataSet);
    // False, after telling the user to finish the record first ("Öncelikle kaydı tamamlayınız."), while
    // the dataset is being edited; true otherwise.
    bool DataSetDeleteEditKontrol(const TDataSet* dataSet, QWidget* control);
    // Deletes through the scripts (the second on the second connection), commits both and closes the
    // dataset; a failure rolls both back, keeps the scripts and the dataset open, and raises (a failed
    // second commit keeps only the second script: the first is committed). A script for a connection
    // that is not connected is a failure too.
    void DsKayitSil(TDataSet* dataSet, TADConnection* connection, TADConnection* second, platform::TStringList* script,
                    platform::TStringList* secondScript);
    bool DsLocate(TDataSet* dataSet, const QString& keyFields, bool reopen, const QVariantList& values);
    void DataSetYenile(TDataSet* dataSet);
    bool DataSetAcInt(TSQLDataSet* dataSet, const QVariantList& values);
    bool DataSetAcIntIB(TSQLDataSet* dataSet, const QVariantList& values);
    // Moves a one-record form to a neighbouring record: through the list dataset when one is open, else
    // by asking the table for the key (first, last, prior or next by key, within the condition). The
    // codes say which button was pressed. The user is told when the record is still being edited or
    // there is no such neighbour.
    void DsPriorNext(TDataSet* list, TSQLDataSet* record, int pressed, int first, int last, int prior, int next,
                     QWidget* priorControl, QWidget* nextControl, const QString& table, const QString& keyField,
                     const QString& condition);
    void DataSetFirstBasla(TDataSet* dataSet, bool removeAfterScroll);
    void DataSetFirstBitir(TDataSet* dataSet, bool run, const TDataSetNotifyEvent& afterScroll);
    // Deletes every record; quietly (SoruSor off meanwhile, as it was again afterwards) when asked.
    void DetayDsTemizle(TDataSet* dataSet, bool quiet);
    void DataSetTimeStampToDate(TDataSet* dataSet, TFieldType type);
    void AssignDsRecord(const TDataSet* source, TDataSet* target, const QStringList& skip);
    void ComboVeriAktarBase(TDataSet* dataSet, const QList<QComboBox*>& combos, bool blank,
                            platform::TStringList* values);
    void ComboVeriAktar(TADConnection* connection, const QString& sql, const QList<QComboBox*>& combos, bool blank,
                        platform::TStringList* values);
    void ComboVeriAktarIB(TIBDatabase* database, const QString& sql, const QList<QComboBox*>& combos, bool blank,
                          platform::TStringList* values);
    // Each combo keeps the items (field 0) and their values (field 1, the item's data).
    void ComboVeriAktarB(TADConnection* connection, const QString& sql, const QList<QComboBox*>& combos);
    void PickListVeriAktar(TADConnection* connection, const QString& sql, TColumn* column);
    QStringList KvSQLListFunc(TDataSet* dataSet, const QString& fieldName, bool quote);
    QString KvSQLInKosulu(TDataSet* dataSet, const QString& fieldName, const QString& column, bool quote);
    void FieldHassAyarla(const QList<TField*>& fields, const QString& displayFormat, const QString& editFormat);
    void FieldHassAyarla(const QList<QObject*>& objects, const QString& displayFormat, const QString& editFormat);
    void HassasiyetBul(QString& displayFormat, QString& editFormat, quint16& precision, int decimals) const;
    void HassasiyetKopyala(const TDataSet* source, TDataSet* target);
    void JvCalcHassAyarla(const QList<TJvCalcEdit*>& edits, const QString& displayFormat, int decimals);
    int FieldOldValueInt(const TField* field, int selector) const;
    // The string fields of the form's queries become wide strings, when the database stores Unicode
    // (DBIsUnicode) or when forced.
    void FieldToUnicode(QObject* form, bool force);
    QString BlobGetPart(const TField* field, const QString& tag) const;
    void BlobSetPart(TField* field, const QString& tag, const QString& value);
    QString GetOrigin(const QString& text) const;
    void DBDateValueAktar(QVariant& value, platform::TDateTime date) const;

    // ---- Form framework (FormFramework.h, FormOpening.h; KvGenelU_Forms.cpp) --------------------------
    // Opens a window of the class, or brings back the one open (see FormGoster in FormOpening.cpp for
    // the steps). form is the caller's variable for the window of this class (null when none is
    // open); it holds the window afterwards. With asMdiChild the window becomes an MDI child of the
    // main window's MDI area and shows; otherwise it is only created and prepared, and the caller
    // shows it. severalInstances opens a new window each time (statusCode -1) or one per status code
    // (the window's property "FormDurumKodu"). mayShow may refuse the class; titleBarHook sees the
    // window's title bar; tabMenu gets a tab for it; hideRecordCount hides its action "KAYIT_SAYISI";
    // gridEndKey is its grids' Ctrl+End; a list window (named "f_...") with a status bar gets the
    // filter button, dropping down filterMenu, when one is given. skipLookup opens a new window even
    // for a status code.
    using TFormGosterKontrol = std::function<bool(const kv::TFormClass& formClass)>;
    using TBaslikKancasi = std::function<void(TKVFormHeader* titleBar)>;
    QWidget* FormGoster(const kv::TFormClass& formClass, QPointer<QWidget>& form, bool asMdiChild,
                        bool severalInstances, const TFormGosterKontrol& mayShow, const TBaslikKancasi& titleBarHook,
                        TKvTabMenu* tabMenu, bool hideRecordCount, bool gridEndKey, QMenu* filterMenu,
                        qint16 statusCode, bool skipLookup);
    template <class Form>
    Form* FormGoster(QPointer<Form>& form, bool asMdiChild, bool severalInstances, const TFormGosterKontrol& mayShow,
                     const TBaslikKancasi& titleBarHook, TKvTabMenu* tabMenu, bool hideRecordCount, bool gridEndKey,
                     QMenu* filterMenu, qint16 statusCode, bool skipLookup)
    {
        QPointer<QWidget> window = form.data();
        FormGoster(kv::TFormClass::Of<Form>(), window, asMdiChild, severalInstances, mayShow, titleBarHook, tabMenu,
                   hideRecordCount, gridEndKey, filterMenu, statusCode, skipLookup);
        form = qobject_cast<Form*>(window.data());
        return form;
    }
    QWidget* FindFormClass(const QMetaObject& formClass, int statusCode) const;
    // A card window's close check: while the dataset is edited or inserted, asks whether to save the
    // changes (the answer kept in Cevap): Yes posts, No cancels, both true; Cancel gives false and the
    // window stays. A dataset at rest gives true unasked.
    bool FormClose_DsKontrol(TDataSet* dataSet);
    // Keeps the window's placement in FormAyarDizini + its class name + ".ini" and restores it now.
    void CreateJvStorage(QWidget* form, TJvFormPlacement* placement);
    void KeyPressKontrol(QObject* sender, QChar& key);
    void TabMesaj(QObject* sender, QChar& key);
    bool ChildFormClose(QWidget* form);
    void FormBoyutlandir(QWidget* form, quint16 mode, bool maximize);
    void FormMinimizeMaximize(QObject* sender);
    void TabSheetOnShow(QObject* sender);
    void PageControlChange(QObject* sender);
    void FormShortCut(QKeyEvent* message, bool& handled);

    // ---- List-form filters (ListFilter.h, CustomFilterFields.h; KvGenelU_ListFilter.cpp) -------------
    // The pieces of the form's filter controls of the group: appended to a TKvAdQuery's or
    // TKvIBQuery's SQL (result empty), or returned as lines when there is no target.
    QString FFormSQLKodAktar(QObject* target, const QObject* form, const QString& group) const;
    void FFormTemizle(const QObject* form, const QString& group) const;
    bool KvFiltreCompCustomized(const QObject* component) const;
    // One custom filter field in the scroll box, its edits set for this component's collation,
    // dialect and date-only setting.
    TsGroupBox* FFormOzelFiltreCreate(const QString& caption, const QString& field, TFieldType fieldType,
                                      TsScrollBox* box, const platform::TKeyPressEvent& onKeyPress,
                                      const QString& group) const;
    void FFormFiltreFree(QObject* form) const;
    void FFormOzelKriterKaydet(const QObject* form) const;
    void FFormOzelKriterYukle(QObject* form, const TKvLangComboBox* combo, const QStringList& aliases,
                              const TDataSet* dataSet, const platform::TKeyPressEvent& onKeyPress,
                              const QStringList& groups) const;
    // The operators of the form's customised filter edits in "FilterCustCriter<suffix>.ini". Saving
    // does nothing once the form's "NesneOzellestirmeYuklendi" is true (a criterion's operators are
    // shown).
    void FFormOzellestirmeKaydet(const QObject* form, const QString& suffix) const;
    void FFormOzellestirmeYukle(const QObject* form, const QString& suffix) const;
    // Everything a list form keeps when it closes (sort page, operators, custom fields; the custom
    // fields are then freed) and gets back when it opens. A step that fails does not keep the others
    // from running; its error is raised at the end.
    void FFormAyarKaydet(QObject* form, const QString& key) const;
    void FFormAyarYukle(QObject* form, const QStringList& aliases, const QStringList& groups, TDataSet* dataSet,
                        const platform::TKeyPressEvent& onKeyPress, const QString& key);
    // Saves the form's filter values and operators as a named criterion: over the section given
    // (after asking), or under a name the user types ("Kayıt Adı"; asked too when the name is already
    // saved). A name that is empty or holds "]" or a line break is refused with a message, then EAbort.
    void FFormPopupKriteriKaydet(const QObject* form, const QString& fileName, const QString& section);
    // Clears the form (its action "TemizleA"), then gives its filter edits the criterion's values and
    // operators; the form's "NesneOzellestirmeYuklendi" becomes true.
    void FFormPopupKriteriYukle(QObject* form, const QString& fileName, const QString& section) const;
    void FFormYetkiliDuzenle(QWidget* tabSheet, TJvDBGrid* grid) const;
    // The handler of the Ctrl+F action of a list form: drops down the filter-options button's menu.
    void FiltreSecenekleriAc(QObject* sender) const;

    // ---- Sort page and sort settings (SortPage.h; KvGenelU_Sort.cpp) -------------------------------
    QWidget* CreateFilterSortPage(QTabWidget* pageControl, int pageIndex, const platform::TKeyPressEvent& onKeyPress);
    // Fills the combos from the dataset's fields; custom-definition captions from BaslikDataSet.
    void FFormSiralamaComboAktar(TDataSet* dataSet, const QList<TKvLangComboBox*>& combos);
    void FFormSiraComboSirala(TKvLangComboBox* combo) const;
    void FFormSiralamaSQLAktar(const QObject* form, QObject* query, const QString& prefix) const;
    // The form's record of "FilterSort.Ini" in IniDizini.
    void FFormSiralamaKaydet(const QObject* host, const QList<TKvLangComboBox*>& combos,
                             const QList<QCheckBox*>& checks, const QString& key) const;
    void FFormSiralamaYukle(const QObject* host, const QList<TKvLangComboBox*>& combos, const QList<QCheckBox*>& checks,
                            const QString& key) const;
    void GridTitleClick(TDataSet* dataSet, TKvLangComboBox* combo, const TField* field, QAction* action) const;

    // ---- Grid helpers (components/GridHelpers.h) ------------------------------------------------------
    TColumn* GriddeAlanBulCol(const TJvDBGrid* grid, const QString& fieldName) const;
    int GriddeAlanBulIndex(const TJvDBGrid* grid, const QString& fieldName, bool sadeceGorunen) const;
    void GriddeAlanSakla(TJvDBGrid* grid, const QString& fieldName, bool gorunur) const;
    void GriddeAlanSaklaA(TJvDBGrid* grid, const QStringList& fieldNames, bool gorunur) const;
    void GridParentYukseklikAyarla(TJvDBGrid* grid, bool parentaGore, int ek, int enFazla) const;
    void GridPickListAutoPopup(TJvDBGrid* grid) const;
    void GridXY(const QTableView* grid, bool ekran, QPoint& nokta) const;
    void GridTamEkran(TJvDBGrid* grid) override;

    // ---- Documents and pictures in blob fields (Blob.h, Attachments.h) ------------------------------
    // Stores a file into the blob field of a new record (yeniKayit) or of the current one, as one zlib
    // stream (sikistir) or raw, with "DOSYAADI", "BAGKODU" (when a link code is given) and, where the
    // dataset has them, "DOSYA_KAPASITE" and the markers "ZIPLI_DOSYA" and "OZELKODU". A bitmap is
    // stored as a JPEG named ".jpg". A new record's file whose stored size exceeds limitKB (0: no
    // limit), and any file larger than kv::kMaxAttachmentSize, is refused with a message and nothing is
    // written. The last argument is not used.
    void GDBAddEditFile(const QString& dosyaAdi, const QString& bagKodu, TField* blobField, bool yeniKayit, int limitKB,
                        bool sikistir, const QString& kullanilmayan = {});
    // Reads the current record's blob. When the name is a picture's, shows it in the picture control
    // (TImage, TImage32 or null; left empty when no format reads it). With ac: writes it to a file of
    // its name in a folder of its own under TempDizini, opens that in its program for the verb and
    // waits, the main window disabled, until the user says the work is done; with geriYaz a file that
    // changed then replaces the blob (compressed) of the record it came from, wherever the dataset moved
    // meanwhile. The folder is removed afterwards, unless the edits could not be stored (record gone,
    // dataset closed, store refused): then the file stays and the user is told where. A damaged blob,
    // or one that inflates beyond the limit, raises kv::EAttachmentError.
    void GDBFileLoad(const QString& dosyaAdi, QWidget* resim, TField* blobField, bool geriYaz, bool ac,
                     const QString& verb);
    // Saves the blob's content (inflated when the markers say so) to the target, or to the file the
    // user chooses when the target is empty. The target is written whole or not at all.
    void GDBFileSaveAs(const QString& dosyaAdi, TField* blobField, const QString& hedef);
    // The picture of the control in a modal viewer window.
    void FotoGoster(TImage* resim);
    void FotoGoster32(TImage32* resim);
    // Loads a .bmp, .gif, .jpg or .jpeg file into the JPEG image; a missing file or another format is
    // reported and leaves the image as it was.
    void ConvertToJPG(const QString& dosyaAdi, TJPEGImage& jpeg);
    // Writes the picture file as a JPEG file; nothing is written when it could not be read.
    void ConvertToJPG2(const QString& kaynak, const QString& hedef);
    bool FileIsPicture(const QString& dosyaAdi) const;
    TGraphic* GraphicFromStream(const QByteArray& stream) const;
    // ---- SQL execution (SqlRunner.h; the texts in SqlText.h) ----------------------------------------
    // Statements are written in the Firebird dialect and translated for the connection by the query
    // component (TKvAdQuery), except where a text is given per dialect. A runner connects when needed
    // and starts the connection's transaction when none is active; commits are CommitRetaining on
    // Firebird and Commit on SQL Server.
    //
    // The first column of the first row (the default for no row or NULL); an INSERT, UPDATE or DELETE
    // is executed. A statement that ran is committed (TrsCommit). A failing statement raises its
    // EDatabaseError and commits nothing.
    QVariant SQLDegerAl(TADConnection* connection, const QString& sql, const QVariant& varsayilan = {});
    // As SQLDegerAl, but a failing statement gives the default, commits nothing, and leaves its message
    // in SQLHatasi(). Connecting and a lost connection still raise.
    QVariant SQLCalistir1(TADConnection* connection, const QString& sql, const QVariant& varsayilan);
    // The message of the last statement a runner swallowed (SQLCalistir1, the IB runners, counts);
    // empty when the last one ran.
    QString SQLHatasi() const { return FSQLHatasi; }
    // Opens the query on the statement; true when it has a row. Only the first row is fetched.
    bool SQLCalistir2(TADQuery* query, const QString& sql);
    // The IBX forms: a statement object, a query, a transaction. IB1 commits only what ran, and only
    // when asked; it closes the statement when asked, also after a failure.
    QVariant SQLCalistirIB1(TIBSQL* statement, const QString& sql, const QVariant& varsayilan, bool kapat, bool commit);
    bool SQLCalistirIB2(TIBQuery* query, const QString& sql);
    QVariant SQLCalistirIB3(TADTransaction* transaction, const QString& sql, const QVariant& varsayilan, bool commit);
    // Runs every line of the lists, each with the terminator, as one script in the connection's
    // transaction (translated for its driver; "SET NOCOUNT ON;" first on SQL Server), stopping at the
    // first failing command, whose error it raises (ScriptHatasi() keeps its message). Commits when
    // asked. The lists are emptied once the script ran; a failed script leaves them as they were.
    // With "sqldebug.txt" in the dump folder the lines are written to "sqlquery2.txt" (passwords as
    // '******'; the per-user temporary folder when that folder takes no file; a failure to write is
    // ignored). False, doing nothing, for a closed connection or no lists.
    bool SQLCalistirScr(TADConnection* connection, const QList<platform::TStringList*>& lists, bool commit,
                        const QString& terminator = QStringLiteral(";"), bool busyCursor = true);
    void TrsCommit(TADConnection* connection);    // when a transaction is active
    void TrsRollBack(TADConnection* connection);  // RollbackRetaining, when a transaction is active
    void TrsCommitIB(TADTransaction* transaction);
    // Applies the datasets' cached changes and runs the scripts as one unit, then commits when asked.
    // A dataset whose changes fail is written to "Error.Log"; any failure rolls the transaction back,
    // puts the first dataset back into edit mode while it has changes, and raises. The change logs
    // are cleared once the work is committed (at once when the caller commits it himself).
    void TrsCommitA(TADConnection* connection, const QList<TDataSet*>& dataSets,
                    const QList<platform::TStringList*>& lists, bool busyCursor, bool commit);
    // TrsCommitA on the connection, the second list on the second connection, both committed. A
    // failure of either rolls both back (the second list needs its connection connected); the change
    // logs are cleared once the first connection has committed.
    void TrsCommitB(TADConnection* connection, const QList<TDataSet*>& dataSets,
                    const QList<platform::TStringList*>& lists, TADConnection* second,
                    platform::TStringList* secondList);
    void TrsRollbackA(const QList<TDataSet*>& dataSets);  // the active datasets' cached changes undone
    // Executes the query; on SQL Server then commits.
    void ExecProc(TADQuery* query);
    // A query owned by the application (the caller frees it), opened when the SQL is not blank.
    TKvAdQuery* QueryCreate(TADConnection* connection, const QString& sql, bool unidirectional);
    TKvIBQuery* QueryCreateIB(TIBDatabase* database, const QString& sql, bool unidirectional);
    QString QueryMathAyarlaBase(platform::TStringList& lines) const;
    void QueryMathAyarla(TADQuery* query) const;
    void QueryMathAyarlaIB(TKvIBQuery* query) const;
    bool IsSQLFirst(const QString& sql) const;
    // The records a list query would return (of a grouped list, its groups), counted by the server; -1
    // when the count fails. afterFrom is the text after FROM on the query's first line (tables and joins).
    qint64 KayitSayisiAl1(TADQuery* query, const QString& afterFrom, const QString& countExpr);
    qint64 KayitSayisiAlIB1(TSQLDataSet* dataSet, const QString& afterFrom, const QString& countExpr);
    qint64 KayitSayisiAl2(TADConnection* connection, const QString& table, const QString& countExpr,
                          const QString& condition, qint64 varsayilan);
    qint64 KayitSayisiAlIB2(TIBSQL* statement, const QString& table, const QString& countExpr, const QString& condition,
                            qint64 varsayilan);
    // Opens target as the source list query's aggregate: its first line replaced, an extra last line; a
    // list of any other shape (grouped, DISTINCT, UNION, WITH, row-limited, reading a derived table) is
    // summed over its rows as shown (kv::ToplamSQLHazirla).
    void SQLSUM(TADQuery* target, TADQuery* source, const QString& firstLine, const QString& extraLine);
    void SQLSUMIB(TKvIBQuery* target, TIBQuery* source, const QString& firstLine, const QString& extraLine);
    // The next value of a generator. The name must be an identifier; a failed draw raises (it never
    // gives a value that could be stored as a key).
    qint64 NewKodu(TADConnection* connection, const QString& generator, qint64 increment);
    qint64 NewKoduFB(TADConnection* connection, qint64 increment, const QString& generator);
    qint64 NewKoduMSSQL(TADConnection* connection, qint64 increment, const QString& generator);
    qint64 NewKoduFBIB(TIBDatabase* database, TADTransaction* transaction, qint64 increment, const QString& generator);
    // A null field gets the generator's next value; a field with a value is left alone.
    void NewKoduField(TADConnection* connection, TField* field, const QString& generator);
    // Locks the row of the key in the connection's transaction until it ends (nothing is committed);
    // false when there is no such row. A row locked by another transaction raises after its wait.
    bool KayitKilitle(const QString& table, const QString& field, const QString& keyField, qint64 keyValue,
                      TADConnection* connection);
    QString GetTableSuffix(qint64 user) const;
    // Empties the user's work table (nothing for a user number of 0 or less); failures are swallowed.
    void EmptyTempTable(TADConnection* connection, const QString& table, qint64 user);
    // The database's ENDECRYPT of the text; raises when the function fails or gives nothing.
    QString EnDeCryptDB(TADConnection* connection, const QString& text, int number);
    // The query's parameter; on SQL Server "@" + name when the query has one of that name.
    TParam* ParamByName(TSQLDataSet* query, const QString& name) const;
    QString AliasReplaceStr(const QString& text, const QStringList& oldAliases, const QStringList& newAliases) const;
    // The SQL of a TKvAdQuery or TKvIBQuery with its aliases replaced; other datasets are left alone.
    void AliasReplace(TDataSet* query, const QStringList& oldAliases, const QStringList& newAliases) const;
    // Writes the query's SQL with its parameter values (passwords as ******) to "deneme.txt" in the
    // per-user temporary folder; a failure to write is ignored.
    void DsSaveSQL(TADQuery* query) const;

    // ---- Database environment (Connections.h, FirebirdServer.h, ServerClock.h, DbEnvironment.h) -----
    // Points the target at another database with the source's settings and driver; connects and starts
    // its transaction when asked.
    void ConnectDatabase(TADConnection* source, TADConnection* target, const QString& database, bool connect);
    // True when the error is a lost connection: the database layer tells it from the error codes, and
    // an error without such a code by its text (kv::BaglantiKoptuMetni). The program then ends in
    // order: the user is told, the windows close (offering unsaved work), the other connections'
    // transactions are rolled back, the event loops are left (platform::ProgramEnd).
    bool ConnectionLost(QObject* sender, const std::exception& error);
    // The same for an error text alone.
    bool ConnectionLost(QObject* sender, const QString& errorText);
    // The SQL Server instances of this machine ("(local)" or "SERVER\INSTANCE"): one request to the
    // SQL Server Browser (GetLocalIP, port 1434) and at most waitMs for its reply.
    void FindSQLServers(platform::TStringList& list, const QString& host = {}, quint16 port = 1434, int waitMs = 5000);
    // The loaded Firebird client library is 2.0.3 or later (numerically); otherwise the user is told
    // and the installation note "FIREBIRD2KURULUM.TXT" of the program folder is opened.
    bool FirebirdSurumKontrol();
    bool FirebirdSurumKontrol(const platform::db::FirebirdClient& client);
    // Installs the function libraries into the "UDF" folder of the Firebird server (SYSDBA with the
    // password): FirebirdUDFKur into GetFirebirdPath.
    void FirebirdUDFKopyala(const QStringList& files, const QString& password);
    // Copies the libraries into base + "UDF/" when the first one is missing there or differs (by its
    // version, or by its bytes when no version tells). Replacing an installed one asks first and stops
    // and starts the Firebird service where this user may (argument lists, no shell). When the first
    // library is still not in place the user is told how to copy it by hand; both end with EAbort.
    void FirebirdUDFKur(const QStringList& files, const QString& base);
    // The Firebird server's installation folder, ending in "/", from its services manager. The server
    // is this machine's ("") or "host[/port]"; errors reach the caller.
    QString GetFirebirdPath(const QString& password, const QString& server = {});
    // Tries to attach to the services manager up to tries times, waiting delayMs (events processed)
    // after a try that found the server not ready, with the wait message on the active window. Any
    // other error ends the waiting: raised when asked, else false.
    bool WaitForFirebird(const QString& password, int tries, int delayMs, bool raise, const QString& server = {});
    // Recomputes the selectivity of every index (Firebird only); false when it fails.
    bool ReBuildIndexInFB(TADConnection* connection);
    // The server clock: read from Veritabani now, then advanced by the tick count every second.
    void ServerTarihCreate();
    platform::TDateTime GetServerDate(TADConnection* connection);
    platform::TDateTime GetServerDateIB(TIBDatabase* database);

    // ---- State shared by the concerns --------------------------------------------------------------
    TDatabaseType DatabaseType() const override { return FDatabaseType; }
    void SetDatabaseType(TDatabaseType value) { FDatabaseType = value; }
    QString DBUserName() const { return FDBUserName; }
    void SetDBUserName(const QString& value) { FDBUserName = value; }
    QString DBPassword() const { return FDBPassword; }
    void SetDBPassword(const QString& value) { FDBPassword = value; }
    QString DBCharSet() const { return FDBCharSet; }
    void SetDBCharSet(const QString& value) { FDBCharSet = value; }
    QString DBCollate() const { return FDBCollate; }
    void SetDBCollate(const QString& value) { FDBCollate = value; }
    QString DBServer() const { return FDBServer; }
    void SetDBServer(const QString& value) { FDBServer = value; }
    bool Yetkili() const { return FYetkili; }
    void SetYetkili(bool value) { FYetkili = value; }
    bool YetkiliDuzeyi() const { return FYetkiliDuzeyi; }
    void SetYetkiliDuzeyi(bool value) { FYetkiliDuzeyi = value; }
    quint16 Cevap() const { return FCevap; }
    void SetCevap(quint16 value) { FCevap = value; }
    bool SoruSor() const { return FSoruSor; }
    void SetSoruSor(bool value) { FSoruSor = value; }
    quint16 MesajTipi() const { return FMesajTipi; }
    void SetMesajTipi(quint16 value) { FMesajTipi = value; }

    // What Init stored, and the state the database, translation and folder concerns keep.
    QObject* Veritabani() const { return FVeritabani; }
    QObject* BekleForm() const { return FBekleForm; }
    TDataSet* BaslikDataSet() const { return FBaslikDataSet; }
    bool SadeceTarih() const { return FSadeceTarih; }
    bool DilCikarma() const { return FDilCikarma; }
    QString ScriptHatasi() const { return FScriptHatasi; }
    double SunucuTarihi() const { return FSunucuTarihi; }
    quint32 SonTick() const { return FSonTick; }
    // The current user; the per-user folders are named after it.
    QString KullaniciAdi() const { return FKullaniciAdi; }
    void SetKullaniciAdi(const QString& value) { FKullaniciAdi = value; }

protected:
    bool event(QEvent* e) override;

private Q_SLOTS:
    void ServerTarihTimer();

private:
    // Tests stand in for the concerns, not built yet, that write the server clock and the script error.
    friend struct TKvGenelCmpTestAccess;

    void CursorYukle();
    // SQL execution: the first value of a statement; a script run with the component's state.
    QVariant IlkDeger(TADConnection* connection, const QString& sql);
    // Tells the user that the connection is lost and ends the program; true.
    bool ProgramiBaglantiKoptuguIcinBitir();
    bool SkriptCalistir(TADConnection* connection, const QList<platform::TStringList*>& lists, bool commit,
                        const QString& terminator, bool busyCursor);
    static void ListeleriBosalt(const QList<platform::TStringList*>& lists);
    // A script for a connection that is not connected is a failure, not nothing to do.
    static void BaglantiGerekli(TADConnection* connection, const platform::TStringList* script);
    // The runner the SQL members hand their work to, with this component's state.
    kv::SqlRunner Sql() const;
    // Captions show only while the navigator's buttons are wide enough for them.
    void NavigatorResize(TsDBNavigator* navigator);
    // The component's part of the dataset helpers that tell the user or run statements.
    kv::DataSetOrtami DataSetOrtamiAl();
    // The component's translation, for the helpers that write Turkish words.
    kv::Ceviri Ceviri() const;

    TDatabaseType FDatabaseType = TDatabaseType::dbtFirebird;
    QString FDBUserName, FDBPassword, FDBCharSet, FDBCollate, FDBServer;
    bool FDBIsUnicode = false;
    bool FYetkili = false, FYetkiliDuzeyi = false;
    quint16 FCevap = 0;
    bool FSoruSor = true;
    quint16 FMesajTipi = 0;

    QString FScriptHatasi;
    QString FSQLHatasi;
    QTimer* FSunucuTimer = nullptr;
    quint32 FSonTick = 0;
    double FSunucuTarihi = 0.0;
    QPointer<QObject> FVeritabani;
    QPointer<QObject> FBekleForm;
    TDataSet* FBaslikDataSet = nullptr;
    bool FDilCikarma = false;
    bool FSadeceTarih = false;
    QString FKullaniciAdi;

    TFileSearch* FFileSearch = nullptr;
    TJvBalloonHint* FBalloonHint = nullptr;
    TsDBNavigator* FDBNavigator16 = nullptr;
    TsDBNavigator* FDBNavigator32 = nullptr;
};
