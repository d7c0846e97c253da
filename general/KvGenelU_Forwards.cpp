// The members that only hand their work to a helper of their concern, with the component's dialect,
// settings or translation where the helper needs them.
#include "components/GridHelpers.h"
#include "components/IKvGenel.h"
#include "general/Blob.h"
#include "general/ControlHelpers.h"
#include "general/CustomFilterFields.h"
#include "general/DataSetHelpers.h"
#include "general/FormFramework.h"
#include "general/KvGenelU.h"
#include "general/ListFilter.h"
#include "general/OsHelpers.h"
#include "general/Shortcuts.h"
#include "general/SmallFiles.h"
#include "general/Snapshot.h"
#include "general/SortPage.h"
#include "platform/core/DateTime.h"
#include "platform/core/TurkishCase.h"
#include "platform/db/DatabaseType.h"
#include "platform/db/SqlLiterals.h"
#include "text/AmountInWords.h"
#include "text/Crypt.h"
#include "text/Dates.h"
#include "text/Numbers.h"
#include "text/SqlText.h"
#include "text/Text.h"

// Most members from here on hand their arguments to the kv helper of the same name and return its
// result unchanged. The component adds only its database dialect, FSadeceTarih, translation or
// settings folder where a helper takes them, and keeps no state of its own across these calls.
quint8 TKvGenelCmp::GetFileHeader(const QString& fileName) const { return kv::GetFileHeader(fileName); }

// Both strings go to the helper as given; the component neither checks the file nor adds a folder
// to a relative name.
QString TKvGenelCmp::FileLoadToString(const QString& fileName, const QString& name) const
{
    return kv::FileLoadToString(fileName, name);
}

void TKvGenelCmp::StringSaveToFile(const QString& text, const QString& fileName) const
{
    kv::StringSaveToFile(text, fileName);
}

// The lines are taken by non-const reference, so the helper works on the caller's own list.
void TKvGenelCmp::KvWriteIniFile(platform::TStringList& lines, const QString& section, const QString& key,
                                 const QString& value) const
{
    kv::KvWriteIniFile(lines, section, key, value);
}

void TKvGenelCmp::JvMemorySaveToFile(TDataSet* dataSet, const QString& fileName) const
{
    kv::JvMemorySaveToFile(dataSet, fileName);
}

void TKvGenelCmp::JvMemoryLoadFromFile(TDataSet* dataSet, const QString& fileName) const
{
    kv::JvMemoryLoadFromFile(dataSet, fileName);
}

// No component field is read here, so the call behaves the same for any instance and depends only
// on the control given.
void TKvGenelCmp::SetFocus(QWidget* control) { kv::SetFocus(control); }

void TKvGenelCmp::AssignKvWinButton(TKvWinButton* button, const TKvValueStore* store)
{
    kv::AssignKvWinButton(button, store);
}

QWidget* TKvGenelCmp::ComponentParentBulClass(const QWidget* component, const QMetaObject& cls) const
{
    return kv::ComponentParentBulClass(component, cls);
}

bool TKvGenelCmp::ComponentParentBulComp(const QWidget* component, const QWidget* target) const
{
    return kv::ComponentParentBulComp(component, target);
}

void TKvGenelCmp::ActionListEnabled(QObject* actionList, bool enabled) { kv::ActionListEnabled(actionList, enabled); }

void TKvGenelCmp::SendDropdownMsg(QToolButton* button) { kv::SendDropdownMsg(button); }

int TKvGenelCmp::PanelFormGoster(QWidget* control, const QString& title, bool boyutKoru)
{
    return kv::PanelFormGoster(control, title, boyutKoru);
}

void TKvGenelCmp::PageControlHideAllTabs(QTabWidget* pageControl, QWidget* page)
{
    kv::PageControlHideAllTabs(pageControl, page);
}

void TKvGenelCmp::ComboDropDown(QObject* sender) { kv::ComboDropDown(sender); }

void TKvGenelCmp::ComboBoxAutoDropDownWidht(QComboBox* combo) { kv::ComboBoxAutoDropDownWidht(combo); }

int TKvGenelCmp::GetTextWidth(const QWidget* form, const QString& text) const { return kv::GetTextWidth(form, text); }

void TKvGenelCmp::SBarProgressOlst(QProgressBar* gauge, QStatusBar* statusBar, int left, const QString& text)
{
    kv::SBarProgressOlst(gauge, statusBar, left, text);
}

void TKvGenelCmp::StatusBarRefresh(QStatusBar* statusBar) { kv::StatusBarRefresh(statusBar); }

void TKvGenelCmp::ThemeControlRefresh(QObject* owner) { kv::ThemeControlRefresh(owner); }

void TKvGenelCmp::DBComboStyleAyarla(const QList<QComboBox*>& combos) { kv::DBComboStyleAyarla(combos); }

void TKvGenelCmp::ControlsEnabled(QWidget* container, bool enabled) { kv::ControlsEnabled(container, enabled); }

QObject* TKvGenelCmp::FindComponent(const QObject* owner, const QString& name) const
{
    return kv::FindComponent(owner, name);
}

int TKvGenelCmp::ControlGetTopStart(const QObject* owner) const { return kv::ControlGetTopStart(owner); }

void TKvGenelCmp::ControlExitMessage() { kv::ControlExitMessage(); }

void TKvGenelCmp::PanelBackground(const QList<QWidget*>& controls) { kv::PanelBackground(controls); }

// The machine and system queries read nothing from the component, so their answers do not depend
// on its database or user settings.
QString TKvGenelCmp::GetMachine() const { return kv::GetMachine(); }

quint8 TKvGenelCmp::GetWinVersion() const { return kv::GetWinVersion(); }

bool TKvGenelCmp::IsOSNT() const { return kv::IsOSNT(); }

int TKvGenelCmp::CalisanProgramSay(const QString& exeAdi) const { return kv::CalisanProgramSay(exeAdi); }

int TKvGenelCmp::GetTerServExeCount() const { return kv::GetTerServExeCount(); }

QString TKvGenelCmp::GetLocalIP() const { return kv::GetLocalIP(); }

// The address goes to the helper as given, and the bool result is the helper's, with no message
// added by the component.
bool TKvGenelCmp::MailTo(const QString& adres) { return kv::MailTo(adres); }

bool TKvGenelCmp::WebTo(const QString& adres) { return kv::WebTo(adres); }

bool TKvGenelCmp::ShellExec(const QString& dosya, const QString& parametreler)
{
    return kv::ShellExec(dosya, parametreler);
}

int TKvGenelCmp::SpoolFile(const QString& dosya, const QString& yaziciAdi) { return kv::SpoolFile(dosya, yaziciAdi); }

// This member is a plain forward; WaitForFirebird hands kv::KvDelay to its helper directly rather
// than this member.
void TKvGenelCmp::KvDelay(int ms) { kv::KvDelay(ms); }

QString TKvGenelCmp::StringGetPart(const QString& text, const QString& tag) const
{
    return kv::StringGetPart(text, tag);
}

// The rounding mode is a byte and the amounts are long double; the component passes them through
// without conversion.
long double TKvGenelCmp::SayiYuvarla(quint8 mode, long double number, long double decimals) const
{
    return kv::SayiYuvarla(mode, number, decimals);
}

long double TKvGenelCmp::KvFrac(long double number) const { return kv::KvFrac(number); }

long double TKvGenelCmp::KvABS(long double number, int decimals) const { return kv::KvABS(number, decimals); }

long double TKvGenelCmp::KvMin(long double a, long double b, bool sifirAtla) const
{
    return kv::KvMin(a, b, sifirAtla);
}

QString TKvGenelCmp::BooleanToStr(bool value, const QString& trueText, const QString& falseText) const
{
    // The caller chooses the text pair on each call, and nothing is translated here, so captions
    // must arrive already translated.
    return kv::BooleanToStr(value, trueText, falseText);
}

bool TKvGenelCmp::StrToBoolean(const QString& text, const QString& trueText, const QString& falseText,
                               bool defaultValue) const
{
    // The words are the caller's and are passed on without translation, just as in BooleanToStr.
    return kv::StrToBoolean(text, trueText, falseText, defaultValue);
}

int TKvGenelCmp::BooleanToInt(bool value, int trueValue, int falseValue) const
{
    return kv::BooleanToInt(value, trueValue, falseValue);
}

bool TKvGenelCmp::IntToBoolean(int value, int trueValue, int falseValue, bool defaultValue) const
{
    return kv::IntToBoolean(value, trueValue, falseValue, defaultValue);
}

bool TKvGenelCmp::KvIn(const QString& text, const QStringList& list) const { return kv::KvIn(text, list); }

long double TKvGenelCmp::VarToFloat(const QVariant& value, long double defaultValue) const
{
    return kv::VarToFloat(value, defaultValue);
}

int TKvGenelCmp::VarToInteger(const QVariant& value, int defaultValue) const
{
    return kv::VarToInteger(value, defaultValue);
}

QString TKvGenelCmp::NumaraUret(long double number, int length) const { return kv::NumaraUret(number, length); }

int TKvGenelCmp::SListCustomSortExtended(const platform::TStringList& list, int index1, int index2) const
{
    return kv::SListCustomSortExtended(list, index1, index2);
}

// FUPEng and CharFUpEng go to kv, while KvUpperCase below uses the platform's Turkish upper-case
// routine. Because these are different functions, their results are not guaranteed to match.
QString TKvGenelCmp::FUPEng(const QString& text) const { return kv::FUPEng(text); }

QChar TKvGenelCmp::CharFUpEng(QChar c) const { return kv::CharFUpEng(c); }

QString TKvGenelCmp::EnDeCrypt(const QString& text) const { return kv::EnDeCrypt(text); }

QString TKvGenelCmp::KvUpperCase(const QString& text) const { return platform::TurkishUpperCase(text); }

QByteArray TKvGenelCmp::MadSifrele(const QByteArray& text, const QByteArray& password) const
{
    return kv::MadSifrele(text, password);
}

QByteArray TKvGenelCmp::MadSifreCoz(const QByteArray& text, const QByteArray& password) const
{
    return kv::MadSifreCoz(text, password);
}

// part chooses which piece of the name comes back, and its meaning is set by the helper.
QString TKvGenelCmp::AdSoyadAyir(const QString& adSoyad, quint16 part) const { return kv::AdSoyadAyir(adSoyad, part); }

bool TKvGenelCmp::CheckTCNoA(const QString& tcNo) const { return kv::CheckTCNoA(tcNo); }

// The array is taken by non-const reference, so the helper works on the caller's array; clear is
// handed on as given.
void TKvGenelCmp::SetStringArrayYuz(TStringArrayYuz& dizi, const QStringList& values, bool clear) const
{
    kv::SetStringArrayYuz(dizi, values, clear);
}

QString TKvGenelCmp::CepTelKontrol(const QString& phone) const { return kv::CepTelKontrol(phone); }

QString TKvGenelCmp::CepTelHarfDuzelt(const QString& text) const { return kv::CepTelHarfDuzelt(text); }

QString TKvGenelCmp::GenerateRandomString() const { return kv::GenerateRandomString(); }

QString TKvGenelCmp::SayiyiYaziyaCevir(long double amount, int decimals, const QString& currency,
                                       const QString& subUnit) const
{
    // The Turkish wording gets the component's translation callback. The English variant below
    // gets none, so its words come from the helper alone.
    return kv::SayiyiYaziyaCevir(amount, decimals, currency, subUnit, Ceviri());
}

QString TKvGenelCmp::SayiyiYaziyaCevirEng(long double amount, int decimals, const QString& currency,
                                          const QString& subUnit) const
{
    return kv::SayiyiYaziyaCevirEng(amount, decimals, currency, subUnit);
}

int TKvGenelCmp::KesisenSureInt(platform::TDateTime s1, platform::TDateTime e1, platform::TDateTime s2,
                                platform::TDateTime e2) const
{
    // The Int and Ext variants take the same four bounds, as date-times and as long doubles, and
    // return an int and a long double.
    return kv::KesisenSureInt(s1, e1, s2, e2);
}

long double TKvGenelCmp::KesisenSureExt(long double s1, long double e1, long double s2, long double e2) const
{
    return kv::KesisenSureExt(s1, e1, s2, e2);
}

QString TKvGenelCmp::AnalizGunBul(platform::TDateTime date, int periodType, platform::TDateTime& endDate) const
{
    // endDate is taken by reference so the helper can write a date back alongside the returned
    // text. Both analysis members pass the component's translation.
    return kv::AnalizGunBul(date, periodType, endDate, Ceviri());
}

QString TKvGenelCmp::AnalizGunBulDB(const QString& key) const { return kv::AnalizGunBulDB(key, Ceviri()); }

// These date helpers read no component setting; FSadeceTarih plays no part here, unlike in
// SQLTarihCevir.
platform::TDateTime TKvGenelCmp::GetLastTime() const { return kv::GetLastTime(); }

platform::TDateTime TKvGenelCmp::GetDate(platform::TDateTime value) const { return kv::GetDate(value); }

platform::TDateTime TKvGenelCmp::GetTime(platform::TDateTime value) const { return kv::GetTime(value); }

QString TKvGenelCmp::SQLFiltreKodOlustur(const QString& value, int op) const
{
    // From here on the SQL text builders pass FDatabaseType, so the same value can give different
    // SQL text on each database kind.
    return kv::SQLFiltreKodOlustur(value, op, FDatabaseType);
}

QString TKvGenelCmp::SQLTarihCevir(platform::TDateTime date, const QString& emptyText) const
{
    // Dates also get FSadeceTarih, so the literal depends on both the dialect and that setting.
    return kv::SQLTarihCevir(date, emptyText, FDatabaseType, FSadeceTarih);
}

QString TKvGenelCmp::SQLTarihCevirQ(platform::TDateTime date) const
{
    return kv::SQLTarihCevirQ(date, FDatabaseType, FSadeceTarih);
}

// Time literals take only the dialect; the field variants take a field instead of a value.
QString TKvGenelCmp::SQLSaatCevir1(platform::TDateTime time) const { return kv::SQLSaatCevir1(time, FDatabaseType); }

QString TKvGenelCmp::SQLSaatCevir2(const TField* field) const { return kv::SQLSaatCevir2(field, FDatabaseType); }

QString TKvGenelCmp::SQLSaatCevirIns1(const TField* field) const { return kv::SQLSaatCevirIns1(field, FDatabaseType); }

QString TKvGenelCmp::SQLSaatCevirIns2(platform::TDateTime time) const
{
    return kv::SQLSaatCevirIns2(time, FDatabaseType);
}

// The number conversions and SQLGetStr are given no dialect by the component.
QString TKvGenelCmp::SQLSayiCevir(long double number) const { return kv::SQLSayiCevir(number); }

QString TKvGenelCmp::SQLSayiCevirIns(long double number) const { return kv::SQLSayiCevirIns(number); }

QString TKvGenelCmp::SQLGetStr(const QString& text, bool quote) const { return kv::SQLGetStr(text, quote); }

QString TKvGenelCmp::SQLSubStr(const QString& expression, int start, int length, bool quote) const
{
    // Unlike SQLGetStr, the substring expression is given the dialect.
    return kv::SQLSubStr(expression, start, length, quote, FDatabaseType);
}

void TKvGenelCmp::SQLInsertEkle(platform::TStringList& list, const QString& table, const QStringList& fields,
                                const QStringList& values) const
{
    // list is taken by non-const reference, so the helper works on the caller's lines; table,
    // fields and values are passed as given.
    kv::SQLInsertEkle(list, table, fields, values);
}

platform::TDateTime TKvGenelCmp::SQLDateStrToDate(const QString& text) const { return kv::SQLDateStrToDate(text); }

long double TKvGenelCmp::SQLdenSayiCevir(const QString& text, long double defaultValue) const
{
    return kv::SQLdenSayiCevir(text, defaultValue);
}

bool TKvGenelCmp::MenuItemParentKontrol(const QAction* item) const { return kv::MenuItemParentKontrol(item); }

void TKvGenelCmp::KisayolMenuCaptionAyarla(const TKvValueStore* store, QAction* item) const
{
    // Both shortcut-menu members pass Ceviri, so any captions they set can follow the component's
    // current translation.
    kv::KisayolMenuCaptionAyarla(store, item, Ceviri());
}

void TKvGenelCmp::KisayolCubuguDegistir(TKvValueStore* store, const kv::MenuPencereleri& host, QAction* tiklanacak,
                                        QAction* menuDegistir) const
{
    // store is not const here, so the helper may change it.
    kv::KisayolCubuguDegistir(store, host, tiklanacak, menuDegistir, Ceviri());
}

void TKvGenelCmp::MenuTreeViewAktar(const QWidget* menu, QTreeWidget* tree, int imageIndex, int selectedIndex) const
{
    kv::MenuTreeViewAktar(menu, tree, imageIndex, selectedIndex);
}

// kind is handed on as given. FormClose_DsKontrol calls this with 0, and when it returns false the
// close goes ahead without asking the user.
bool TKvGenelCmp::DsKontrol(const TDataSet* dataSet, int kind) const { return kv::DsKontrol(dataSet, kind); }

void TKvGenelCmp::DsPost(TDataSet* dataSet) { kv::DsPost(dataSet); }

void TKvGenelCmp::DsCancel(TDataSet* dataSet) { kv::DsCancel(dataSet); }

bool TKvGenelCmp::DsLocate(TDataSet* dataSet, const QString& keyFields, bool reopen, const QVariantList& values)
{
    return kv::DsLocate(dataSet, keyFields, reopen, values);
}

void TKvGenelCmp::DataSetYenile(TDataSet* dataSet) { kv::DataSetYenile(dataSet); }

// DataSetAcInt and DataSetAcIntIB both reach the same helper, kv::DataSetAcInt, so they behave
// alike for any dataset type.
bool TKvGenelCmp::DataSetAcInt(TSQLDataSet* dataSet, const QVariantList& values)
{
    return kv::DataSetAcInt(dataSet, values);
}

bool TKvGenelCmp::DataSetAcIntIB(TSQLDataSet* dataSet, const QVariantList& values)
{
    return kv::DataSetAcInt(dataSet, values);
}

// The pair passes the caller's flags and handler straight on; the component keeps nothing between
// the two calls.
void TKvGenelCmp::DataSetFirstBasla(TDataSet* dataSet, bool removeAfterScroll)
{
    kv::DataSetFirstBasla(dataSet, removeAfterScroll);
}

void TKvGenelCmp::DataSetFirstBitir(TDataSet* dataSet, bool run, const TDataSetNotifyEvent& afterScroll)
{
    kv::DataSetFirstBitir(dataSet, run, afterScroll);
}

void TKvGenelCmp::DataSetTimeStampToDate(TDataSet* dataSet, TFieldType type)
{
    kv::DataSetTimeStampToDate(dataSet, type);
}

void TKvGenelCmp::AssignDsRecord(const TDataSet* source, TDataSet* target, const QStringList& skip)
{
    kv::AssignDsRecord(source, target, skip);
}

void TKvGenelCmp::ComboVeriAktarBase(TDataSet* dataSet, const QList<QComboBox*>& combos, bool blank,
                                     platform::TStringList* values)
{
    // The caller keeps ownership of dataSet here, whereas the ComboVeriAktar members build and
    // delete their own query before calling the same helper.
    kv::ComboVeriAktarBase(dataSet, combos, blank, values);
}

QStringList TKvGenelCmp::KvSQLListFunc(TDataSet* dataSet, const QString& fieldName, bool quote)
{
    return kv::KvSQLListFunc(dataSet, fieldName, quote);
}

QString TKvGenelCmp::KvSQLInKosulu(TDataSet* dataSet, const QString& fieldName, const QString& column, bool quote)
{
    return kv::KvSQLInKosulu(dataSet, fieldName, column, quote);
}

void TKvGenelCmp::FieldHassAyarla(const QList<TField*>& fields, const QString& displayFormat, const QString& editFormat)
{
    // There are two overloads: one takes fields and the other any objects. Both hand the same
    // formats to the helper's matching overload.
    kv::FieldHassAyarla(fields, displayFormat, editFormat);
}

void TKvGenelCmp::FieldHassAyarla(const QList<QObject*>& objects, const QString& displayFormat,
                                  const QString& editFormat)
{
    kv::FieldHassAyarla(objects, displayFormat, editFormat);
}

void TKvGenelCmp::HassasiyetBul(QString& displayFormat, QString& editFormat, quint16& precision, int decimals) const
{
    // All three outputs are non-const references, so the helper can write each of them back for
    // the given decimals.
    kv::HassasiyetBul(displayFormat, editFormat, precision, decimals);
}

void TKvGenelCmp::HassasiyetKopyala(const TDataSet* source, TDataSet* target) { kv::HassasiyetKopyala(source, target); }

void TKvGenelCmp::JvCalcHassAyarla(const QList<TJvCalcEdit*>& edits, const QString& displayFormat, int decimals)
{
    kv::JvCalcHassAyarla(edits, displayFormat, decimals);
}

int TKvGenelCmp::FieldOldValueInt(const TField* field, int selector) const
{
    return kv::FieldOldValueInt(field, selector);
}

QString TKvGenelCmp::BlobGetPart(const TField* field, const QString& tag) const { return kv::BlobGetPart(field, tag); }

// BlobSetPart works on a non-const field while BlobGetPart takes a const one; both address the
// part by tag.
void TKvGenelCmp::BlobSetPart(TField* field, const QString& tag, const QString& value)
{
    kv::BlobSetPart(field, tag, value);
}

QString TKvGenelCmp::GetOrigin(const QString& text) const { return kv::GetOrigin(text); }

// value is a non-const reference, so the helper can set the caller's variant from date.
void TKvGenelCmp::DBDateValueAktar(QVariant& value, platform::TDateTime date) const
{
    kv::DBDateValueAktar(value, date);
}

QWidget* TKvGenelCmp::FindFormClass(const QMetaObject& formClass, int statusCode) const
{
    // statusCode is an int here, whereas FormGoster takes a qint16 status code and calls
    // kv::FindFormClass itself.
    return kv::FindFormClass(formClass, statusCode);
}

// The key is passed by reference, so the helper can replace the character that the caller's key
// handler goes on to see.
void TKvGenelCmp::KeyPressKontrol(QObject* sender, QChar& key) { kv::KeyPressKontrol(sender, key); }

void TKvGenelCmp::TabMesaj(QObject* sender, QChar& key) { kv::TabMesaj(sender, key); }

bool TKvGenelCmp::ChildFormClose(QWidget* form) { return kv::ChildFormClose(form); }

void TKvGenelCmp::FormBoyutlandir(QWidget* form, quint16 mode, bool maximize)
{
    kv::FormBoyutlandir(form, mode, maximize);
}

void TKvGenelCmp::FormMinimizeMaximize(QObject* sender) { kv::FormMinimizeMaximize(sender); }

void TKvGenelCmp::TabSheetOnShow(QObject* sender) { kv::TabSheetOnShow(sender); }

void TKvGenelCmp::PageControlChange(QObject* sender) { kv::PageControlChange(sender); }

// handled is a non-const reference, so the helper can set it and tell the caller that the key was
// taken.
void TKvGenelCmp::FormShortCut(QKeyEvent* message, bool& handled) { kv::FormShortCut(message, handled); }

QString TKvGenelCmp::FFormSQLKodAktar(QObject* target, const QObject* form, const QString& group) const
{
    return kv::FFormSQLKodAktar(target, form, group);
}

void TKvGenelCmp::FFormTemizle(const QObject* form, const QString& group) const { kv::FFormTemizle(form, group); }

bool TKvGenelCmp::KvFiltreCompCustomized(const QObject* component) const
{
    return kv::KvFiltreCompCustomized(component);
}

void TKvGenelCmp::FFormFiltreFree(QObject* form) const { kv::FFormFiltreFree(form); }

// The criteria go to the component's settings folder, which follows its user name.
void TKvGenelCmp::FFormOzelKriterKaydet(const QObject* form) const { kv::FFormOzelKriterKaydet(IniDizini(), form); }

void TKvGenelCmp::FFormYetkiliDuzenle(QWidget* tabSheet, TJvDBGrid* grid) const
{
    kv::FFormYetkiliDuzenle(tabSheet, grid);
}

void TKvGenelCmp::FiltreSecenekleriAc(QObject* sender) const { kv::FiltreSecenekleriAc(sender); }

QWidget* TKvGenelCmp::CreateFilterSortPage(QTabWidget* pageControl, int pageIndex,
                                           const platform::TKeyPressEvent& onKeyPress)
{
    // The helper gets the translation callback, so text it puts on the page can follow the
    // component's language.
    return kv::CreateFilterSortPage(pageControl, pageIndex, onKeyPress, Ceviri());
}

void TKvGenelCmp::FFormSiralamaComboAktar(TDataSet* dataSet, const QList<TKvLangComboBox*>& combos)
{
    // Besides translation, the helper gets FBaslikDataSet from the component alongside the
    // caller's dataset and combos.
    kv::FFormSiralamaComboAktar(dataSet, combos, Ceviri(), FBaslikDataSet);
}

void TKvGenelCmp::FFormSiraComboSirala(TKvLangComboBox* combo) const { kv::FFormSiraComboSirala(combo); }

void TKvGenelCmp::FFormSiralamaSQLAktar(const QObject* form, QObject* query, const QString& prefix) const
{
    kv::FFormSiralamaSQLAktar(form, query, prefix);
}

void TKvGenelCmp::GridTitleClick(TDataSet* dataSet, TKvLangComboBox* combo, const TField* field, QAction* action) const
{
    kv::GridTitleClick(dataSet, combo, field, action);
}

TColumn* TKvGenelCmp::GriddeAlanBulCol(const TJvDBGrid* grid, const QString& fieldName) const
{
    return kv::GriddeAlanBulCol(grid, fieldName);
}

int TKvGenelCmp::GriddeAlanBulIndex(const TJvDBGrid* grid, const QString& fieldName, bool sadeceGorunen) const
{
    return kv::GriddeAlanBulIndex(grid, fieldName, sadeceGorunen);
}

void TKvGenelCmp::GriddeAlanSakla(TJvDBGrid* grid, const QString& fieldName, bool gorunur) const
{
    kv::GriddeAlanSakla(grid, fieldName, gorunur);
}

void TKvGenelCmp::GriddeAlanSaklaA(TJvDBGrid* grid, const QStringList& fieldNames, bool gorunur) const
{
    kv::GriddeAlanSaklaA(grid, fieldNames, gorunur);
}

void TKvGenelCmp::GridParentYukseklikAyarla(TJvDBGrid* grid, bool parentaGore, int ek, int enFazla) const
{
    kv::GridParentYukseklikAyarla(grid, parentaGore, ek, enFazla);
}

void TKvGenelCmp::GridPickListAutoPopup(TJvDBGrid* grid) const { kv::GridPickListAutoPopup(grid); }

// nokta is taken by non-const reference, so the helper can write the point back.
void TKvGenelCmp::GridXY(const QTableView* grid, bool ekran, QPoint& nokta) const { kv::GridXY(grid, ekran, nokta); }

void TKvGenelCmp::GridTamEkran(TJvDBGrid* grid) { kv::GridTamEkran(grid); }

bool TKvGenelCmp::FileIsPicture(const QString& dosyaAdi) const { return kv::FileIsPicture(dosyaAdi); }

// The component does not keep the returned pointer.
TGraphic* TKvGenelCmp::GraphicFromStream(const QByteArray& stream) const { return kv::GraphicFromStream(stream); }

QString TKvGenelCmp::QueryMathAyarlaBase(platform::TStringList& lines) const
{
    // Like the other SQL text members this one is dialect-dependent, and lines is the caller's
    // list, taken by non-const reference.
    return kv::QueryMathAyarlaBase(lines, FDatabaseType);
}

bool TKvGenelCmp::IsSQLFirst(const QString& sql) const { return kv::IsSQLFirst(sql); }

// The suffix depends on both the user number and the dialect.
QString TKvGenelCmp::GetTableSuffix(qint64 user) const { return kv::GetTableSuffix(user, FDatabaseType); }

QString TKvGenelCmp::AliasReplaceStr(const QString& text, const QStringList& oldAliases,
                                     const QStringList& newAliases) const
{
    return kv::AliasReplaceStr(text, oldAliases, newAliases, FDatabaseType);
}

// Every member that passes Ceviri() gives its helper this callback, which calls _ on this
// component. The lambda captures this, so a helper must not keep it past the component's life.
kv::Ceviri TKvGenelCmp::Ceviri() const
{
    return [this](const QString& text) { return _(text); };
}
