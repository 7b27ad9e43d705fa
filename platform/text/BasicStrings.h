#pragma once

#include <QChar>
#include <QString>

// The string functions the system's code is written with (Mid, InStr, Val,
// ...). Lengths and positions count characters (QChar), positions are
// 1-based, and impossible arguments raise "Invalid procedure call" (5).
namespace text {

int Len(const QString& s);
QString Left(const QString& s, int n);
QString Right(const QString& s, int n);
// From `start` (1-based) on, `length` characters or, with -1, to the end.
QString Mid(const QString& s, int start, int length = -1);

QString UCase(const QString& s);
QString LCase(const QString& s);

// Only blanks (U+0020) are removed; tabs and other white space stay.
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);

QString Space(int n);
QString StringOf(int n, QChar c);

// Position (1-based) of `needle` in `haystack` searching from `start`, 0 when absent.
int InStr(const QString& haystack, const QString& needle, int start = 1);

// The leading number of the text; 0 when the text does not begin with one.
double Val(const QString& s);
// True when the text, blanks around removed, is wholly a plain decimal number.
bool IsNumeric(const QString& s);

} // namespace text
