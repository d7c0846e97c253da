#pragma once
// Small text files of the service component, without the component. TKvGenelCmp's methods of the
// same names forward to them.
#include <QString>

namespace platform {
class TStringList;
}

namespace kv {

// Byte-order mark of a file: 1 UTF-8, 2 UTF-16 big-endian, 3 UTF-16 little-endian, 4 none.
// Raises platform::Exception when the file cannot be read.
quint8 GetFileHeader(const QString& fileName);
// Value of the first line name=value (name compared without case); empty when the file or the
// line is missing; raises when the file exists but cannot be read.
QString FileLoadToString(const QString& fileName, const QString& name);
// Writes the text as lines with CR LF, replacing the file whole or not at all; raises on failure.
void StringSaveToFile(const QString& text, const QString& fileName);
// Sets key=value in the section of ini lines: replaces the section's first line with that key
// (compared without case), else inserts the line at the end of the section (adding the section
// header at the end when missing).
void KvWriteIniFile(platform::TStringList& lines, const QString& section, const QString& key, const QString& value);

}  // namespace kv
