#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// Windows-1252, the code page of every file the system exchanges. Qt 6 has
// no codec for it, so the table is our own.
namespace text {

// Characters outside the code page become '?' and set *ok to false; each
// QChar gives one byte, so a text keeps its length in bytes.
QByteArray encodeWindows1252(const QString& text, bool* ok = nullptr);
// The same into `out`, which holds text.size() bytes; answers whether every
// character was in the code page. For a writer that keeps its own buffer.
bool encodeWindows1252(QStringView text, char* out);
// Every byte decodes; the five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number.
QString decodeWindows1252(const QByteArray& bytes);
bool isWindows1252(QChar c);

} // namespace text
