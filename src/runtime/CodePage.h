#pragma once
// Text that older releases of the program, and the platform it was designed for, wrote in the
// system's single-byte code page: Windows-1252. It differs from Latin-1 only in 0x80..0x9F,
// where Windows-1252 has printable characters (the euro sign, curly quotes, dashes, ...) and
// Latin-1 invisible control characters, so such text is never read as Latin-1.
//
//   rt::CodePage::fromWindows1252("it\x92s \x80 5");  // "it’s € 5"
//   rt::CodePage::decodeHtml(page);                   // a help page, by what it declares
#include <QByteArrayView>
#include <QString>

namespace rt::CodePage {

// Every byte as the Windows-1252 character of that byte. The five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of the same number
// (U+0081, U+008D, U+008F, U+0090, U+009D), as the platform's own conversion reads them, so no
// byte is lost and each of them reads back as it was.
QString fromWindows1252(QByteArrayView bytes);

// The text of bytes that are UTF-8 or in the older code page: UTF-8 when they are UTF-8
// throughout (a byte-order mark at the start is dropped), else Windows-1252.
QString decodeText(QByteArrayView bytes);

// The text of an HTML page by the encoding its byte-order mark or its meta tag names. A page
// that names Latin-1 (or US-ASCII) means Windows-1252, as every browser reads it, and one that
// names Windows-1252 reads by the same table; a page that names nothing, or UTF-8, but is not
// UTF-8 throughout was written in the older code page.
QString decodeHtml(QByteArrayView page);

}  // namespace rt::CodePage
