/*
 * Turns bytes into text, either as UTF-8 or as Windows-1252, using a table for 0x80..0x9F.
 * decodeText takes UTF-8 only when the whole input decodes. decodeHtml first checks for a
 * byte-order mark, then for a meta charset that names Latin-1, ASCII or 1252. After that it relies
 * on the toolkit's HTML detection, but falls back to 1252 when the claimed UTF-8 does not decode
 * or the named charset is unknown.
 */
#include "runtime/CodePage.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace rt::CodePage {

namespace {

// The characters Windows-1252 puts at 0x80..0x9F.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The charset a page's meta tag names, lower-cased; empty when it names none. Only the start
// of the page is looked at, as a browser does.
QString declaredCharset(QByteArrayView page)
{
    static const QRegularExpression charset(QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Reading it as Latin-1 gives one character per byte, so the ASCII meta tag matches whatever
    // the real encoding is.
    const QString head = QString::fromLatin1(page.first(std::min<qsizetype>(page.size(), 1024)));
    const QRegularExpressionMatch m = charset.match(head);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // Decoding is what finds an error; the text itself is not wanted.
    const QString decoded = utf8.decode(bytes);
    return !utf8.hasError();
}

}  // namespace

QString fromWindows1252(QByteArrayView bytes)
{
    // The output has exactly one character per byte, so it is sized once and filled in place.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char c : bytes) {
        // Without the cast, bytes above 0x7F would be negative and miss both the table range and
        // QChar's 0..255 range.
        const auto b = (unsigned char)c;
        *to++ = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

QString decodeText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // A single bad sequence sends the whole text to 1252: "caf\xE9" fails as UTF-8 and reads as
    // "café".
    return utf8.hasError() ? fromWindows1252(bytes) : text;
}

QString decodeHtml(QByteArrayView page)
{
    const QString named = declaredCharset(page);
    static const QStringList kWindows1252 = {
        QStringLiteral("windows-1252"), QStringLiteral("cp1252"),     QStringLiteral("x-cp1252"),
        QStringLiteral("iso-8859-1"),   QStringLiteral("iso8859-1"),  QStringLiteral("iso_8859-1"),
        QStringLiteral("latin1"),       QStringLiteral("l1"),         QStringLiteral("us-ascii"),
        QStringLiteral("ascii"),
    };
    // A byte-order mark outranks the meta tag, so a page with a UTF-8 mark that names latin1 still
    // reaches the decoder below.
    const bool bom = page.startsWith("\xEF\xBB\xBF") || page.startsWith("\xFF\xFE") || page.startsWith("\xFE\xFF");
    if (!bom && kWindows1252.contains(named))
        return fromWindows1252(page);
    QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
    if (!bom && decoder.isValid() && decoder.name() == QLatin1String("UTF-8") && !isUtf8(page))
        return fromWindows1252(page);
    // An invalid decoder, such as one for a charset name the toolkit does not know, also falls
    // back to 1252.
    return decoder.isValid() ? decoder.decode(page) : fromWindows1252(page);
}

}  // namespace rt::CodePage
