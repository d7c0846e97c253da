#pragma once
// The language files: translating a text, the line-break token of their keys, the language the set-up
// chose, and the developer tools that collect the keys of the database's field names.
#include <QString>

class QObject;
class QWidget;
class TFileSearch;

namespace kv {

// The text without its accelerator marks ("&").
QString AccellTemizle(const QString& text);
// Line breaks (CR LF, CR or LF) as the token, accelerator marks removed.
QString EncodeLineBreak(const QString& text, const QString& token);
// The token as line breaks.
QString DecodeLineBreak(const QString& text, const QString& token);

// The text in the language of the files; without files or a translation the text with its "^M" as
// line breaks.
QString Cevir(TFileSearch* files, const QString& text);
// The form's texts in the language of the files; nothing without files.
void ControlDilYukle(TFileSearch* files, QWidget* form);
// The interface is Turkish: no language file, or "türkçe.lng" / "turkce.lng".
bool TurkceAraYuz(const TFileSearch* files);
// Takes the language the set-up chose ("LANGUAGEFILE" of programFolder + "SelectedLang.Ini") into the
// storage, saves that, and removes the file; the file stays when the storage cannot take the value.
void IlkCalistirmaDilAyarla(const QString& programFolder, QObject* storage);

// The marker file whose presence turns the key collection on, and the list of the forms it opened.
QString DilCikarmaIsaretDosyasi(const QString& tempFolder);  // tempFolder + "programci_dil_dosyasi.txt"
QString DilCikarmaFormListesi(const QString& tempFolder);    // tempFolder + "activeform.ini"
// Where the marker exists: adds the fields of the form's sort list (and their table prefixes) that the
// key file lacks, as "NAME= " lines.
void VeritabaniDilDosyasiCikarTek(const QString& fileName, QObject* form, const QString& markerFile);
// Where the marker exists: opens each form the main form's menu reaches (none that closes, deletes or
// quits), collects its keys and closes it; extracting is set while it runs. The main form is owner
// when it is a widget, else the application's main window.
void VeritabaniDilDosyasiCikarToplu(const QString& fileName, QObject* owner, const QString& markerFile,
                                    const QString& formListFile, bool& extracting);

}  // namespace kv
