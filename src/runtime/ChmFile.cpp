#include "runtime/ChmFile.h"

#include "runtime/CodePage.h"

#include <QFile>
#include <QRegularExpression>

#include <mspack.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace rt {

// ---- libmspack plumbing -------------------------------------------------------------------
// The decompressor reads the help file from disk and writes each extracted file through its
// "system": ours hands every write to a byte array, so topics never touch the disk.

namespace {

// A help page or picture larger than this is not a page anyone wrote; it is not extracted.
constexpr off_t kMaxExtract = 64 * 1024 * 1024;

struct SysFile {
    std::FILE* fp = nullptr;    // the help file itself
    QByteArray* sink = nullptr; // an extraction target
};

struct ChmSystem {
    mspack_system sys;          // first member: libmspack hands this pointer back to us
    QByteArray* sink = nullptr; // where the next file opened for writing goes
};

mspack_file* sysOpen(mspack_system* self, const char* filename, int mode)
{
    auto* cs = reinterpret_cast<ChmSystem*>(self);
    auto* f = new SysFile;
    if (mode == MSPACK_SYS_OPEN_READ) {
        f->fp = std::fopen(filename, "rb");
        if (!f->fp) {
            delete f;
            return nullptr;
        }
    } else if (mode == MSPACK_SYS_OPEN_WRITE && cs->sink) {
        f->sink = cs->sink;
    } else {
        delete f;
        return nullptr;
    }
    return reinterpret_cast<mspack_file*>(f);
}

void sysClose(mspack_file* file)
{
    auto* f = reinterpret_cast<SysFile*>(file);
    if (f && f->fp)
        std::fclose(f->fp);
    delete f;
}

int sysRead(mspack_file* file, void* buffer, int bytes)
{
    auto* f = reinterpret_cast<SysFile*>(file);
    if (!f->fp || bytes < 0)
        return -1;
    const off_t at = ftello(f->fp);
    const size_t n = std::fread(buffer, 1, (size_t)bytes, f->fp);
    if (n == 0 && std::ferror(f->fp))
        return -1;
    // The file header holds two class ids, 0x18 and 0x28 bytes in. The free CHM compiler
    // writes the first one twice; the help viewers never look at them, but the decompressor
    // refuses such a file. Read the second as the one it should have been.
    constexpr size_t kFirstId = 0x18, kSecondId = 0x28, kIdSize = 16;
    auto* bytesRead = static_cast<unsigned char*>(buffer);
    if (at == 0 && n >= kSecondId + kIdSize && std::memcmp(bytesRead, "ITSF", 4) == 0 &&
        std::memcmp(bytesRead + kFirstId, bytesRead + kSecondId, kIdSize) == 0 && bytesRead[kSecondId] == 0x10)
        bytesRead[kSecondId] = 0x11;
    return (int)n;
}

int sysWrite(mspack_file* file, void* buffer, int bytes)
{
    auto* f = reinterpret_cast<SysFile*>(file);
    if (!f->sink || bytes < 0 || f->sink->size() + bytes > kMaxExtract)
        return -1;
    f->sink->append(static_cast<const char*>(buffer), bytes);
    return bytes;
}

int sysSeek(mspack_file* file, off_t offset, int mode)
{
    auto* f = reinterpret_cast<SysFile*>(file);
    if (!f->fp)
        return -1;
    const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END;
    return fseeko(f->fp, offset, whence) == 0 ? 0 : -1;
}

off_t sysTell(mspack_file* file)
{
    auto* f = reinterpret_cast<SysFile*>(file);
    return f->fp ? ftello(f->fp) : (off_t)(f->sink ? f->sink->size() : 0);
}

// The library's warnings are about damaged files, which we treat as missing: nothing to say.
void sysMessage(mspack_file*, const char*, ...) {}

void* sysAlloc(mspack_system*, size_t bytes) { return std::malloc(bytes); }
void sysFree(void* ptr) { std::free(ptr); }
void sysCopy(void* src, void* dest, size_t bytes) { std::memcpy(dest, src, bytes); }

// The name extraction is asked to write to; our open() ignores it and uses the sink.
constexpr const char* kMemoryTarget = "memory";

bool isPage(const QString& name)
{
    return name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

// ---- the header, checked before the decompressor sees it -----------------------------------
// The decompressor trusts a few header values further than it should: the directory's density
// is a shift count, the encoded numbers of the directory entries are shifted into signed
// 64-bit offsets without a limit on their length, and the compression control data is
// multiplied in plain int. A file whose values would take those past their range is refused
// here as no help file at all, as are headers that point outside the file.

quint64 le(const QByteArray& b, qsizetype at, int bytes)
{
    quint64 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | (quint8)b[at + i];
    return v;
}

// One encoded number of a directory entry: seven bits a byte, the high bit saying another
// byte follows. At most eight bytes (56 bits); false for a longer one or one cut off.
bool readEncInt(const QByteArray& chunk, qsizetype& p, qsizetype end, quint64& value)
{
    value = 0;
    for (int n = 0; n < 8; ++n) {
        if (p >= end)
            return false;
        const quint8 byte = (quint8)chunk[p++];
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

bool soundChmHeader(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const quint64 size = (quint64)f.size();
    auto readAt = [&](quint64 at, qsizetype n) -> QByteArray {
        if (at > size || (quint64)n > size - at || !f.seek((qint64)at))
            return {};
        const QByteArray b = f.read(n);
        return b.size() == n ? b : QByteArray();
    };

    const QByteArray head = readAt(0, 0x60);
    if (head.size() < 0x60 || !head.startsWith("ITSF"))
        return false;
    const quint64 version = le(head, 0x04, 4);
    if (version < 2 || version > 3)
        return false;
    const quint64 hs0 = le(head, 0x38, 8), hs1 = le(head, 0x48, 8);
    if (readAt(hs0, 0x18).isEmpty())
        return false;
    const QByteArray itsp = readAt(hs1, 0x54);
    if (itsp.isEmpty() || !itsp.startsWith("ITSP"))
        return false;
    const quint64 chunkSize = le(itsp, 0x10, 4), density = le(itsp, 0x14, 4);
    const quint64 indexRoot = le(itsp, 0x1C, 4), firstPmgl = le(itsp, 0x20, 4), lastPmgl = le(itsp, 0x24, 4);
    const quint64 numChunks = le(itsp, 0x2C, 4);
    const quint64 dirOffset = hs1 + 0x54;
    if (density > 16 || chunkSize < 0x20 || chunkSize > 8192 || (chunkSize & (chunkSize - 1)) != 0)
        return false;
    if (numChunks == 0 || numChunks > 100000 || chunkSize * numChunks > size - std::min(size, dirOffset))
        return false;
    if (firstPmgl > lastPmgl || lastPmgl >= numChunks || (indexRoot != 0xFFFFFFFF && indexRoot >= numChunks))
        return false;

    // Every listing chunk: each entry's numbers short enough to stay in range.
    const QByteArray controlName("::DataSpace/Storage/MSCompressed/ControlData");
    quint64 controlOffset = 0, controlLength = 0;
    bool controlFound = false;
    for (quint64 c = firstPmgl; c <= lastPmgl; ++c) {
        const QByteArray chunk = readAt(dirOffset + c * chunkSize, (qsizetype)chunkSize);
        if (chunk.isEmpty())
            return false;
        if (!chunk.startsWith("PMGL"))
            continue;
        const qsizetype end = (qsizetype)chunkSize - 2;
        quint64 entries = le(chunk, end, 2);
        qsizetype p = 0x14;
        while (entries--) {
            quint64 nameLength = 0, section = 0, offset = 0, length = 0;
            if (!readEncInt(chunk, p, end, nameLength) || nameLength > (quint64)(end - p))
                return false;
            const QByteArray name = chunk.mid(p, (qsizetype)nameLength);
            p += (qsizetype)nameLength;
            if (!readEncInt(chunk, p, end, section) || !readEncInt(chunk, p, end, offset) ||
                !readEncInt(chunk, p, end, length))
                return false;
            if (name == controlName && section == 0) {
                controlFound = true;
                controlOffset = offset;
                controlLength = length;
            }
        }
    }

    // The compression control data: sizes given in 32 KB frames must stay within an int.
    if (controlFound && controlLength == 0x1C) {
        const quint64 content = version >= 3 ? le(head, 0x58, 8) : dirOffset + chunkSize * numChunks;
        const QByteArray control = readAt(content + controlOffset, 0x1C);
        if (control.isEmpty() || control.mid(4, 4) != "LZXC")
            return false;
        const quint64 form = le(control, 0x08, 4), reset = le(control, 0x0C, 4), window = le(control, 0x10, 4);
        const quint64 limit = form == 2 ? 0x7FFFFFFFull / 0x8000 : 0x7FFFFFFFull;
        if ((form != 1 && form != 2) || reset > limit || window > limit)
            return false;
    }
    return true;
}

}  // namespace

struct ChmFile::Impl {
    ChmSystem system{};
    mschm_decompressor* decompressor = nullptr;
    mschmd_header* header = nullptr;
    QByteArray encodedPath;                  // must outlive the header
    std::map<QString, mschmd_file*> byName;  // lower-case name -> entry
    QStringList names;

    ~Impl()
    {
        if (decompressor) {
            if (header)
                decompressor->close(decompressor, header);
            mspack_destroy_chm_decompressor(decompressor);
        }
    }
};

std::unique_ptr<ChmFile> ChmFile::open(const QString& path)
{
    int selftest = 0;
    MSPACK_SYS_SELFTEST(selftest);
    if (selftest != MSPACK_ERR_OK || !QFile::exists(path) || !soundChmHeader(path))
        return nullptr;

    auto d = std::make_unique<Impl>();
    d->system.sys = mspack_system{sysOpen, sysClose, sysRead,  sysWrite, sysSeek, sysTell,
                                  sysMessage, sysAlloc, sysFree, sysCopy, nullptr};
    d->decompressor = mspack_create_chm_decompressor(&d->system.sys);
    if (!d->decompressor)
        return nullptr;
    d->encodedPath = QFile::encodeName(path);
    d->header = d->decompressor->open(d->decompressor, d->encodedPath.constData());
    if (!d->header)
        return nullptr;
    for (mschmd_file* f = d->header->files; f; f = f->next) {
        if (!f->filename)
            continue;
        const QString name = QString::fromUtf8(f->filename);
        d->byName.emplace(name.toLower(), f);
        d->names.push_back(name);
    }
    std::unique_ptr<ChmFile> chm(new ChmFile(std::move(d)));
    chm->readSystemData();
    return chm;
}

QString ChmFile::normalName(const QString& name)
{
    return name.startsWith(QLatin1Char('/')) ? name : QLatin1Char('/') + name;
}

ChmFile::ChmFile(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
ChmFile::~ChmFile() = default;

QStringList ChmFile::names() const { return d->names; }

bool ChmFile::contains(const QString& name) const { return d->byName.count(normalName(name).toLower()) != 0; }

std::optional<QByteArray> ChmFile::read(const QString& name) const
{
    const auto it = d->byName.find(normalName(name).toLower());
    if (it == d->byName.end() || it->second->length > kMaxExtract)
        return std::nullopt;
    QByteArray out;
    out.reserve((qsizetype)it->second->length);
    d->system.sink = &out;
    const int rc = d->decompressor->extract(d->decompressor, it->second, kMemoryTarget);
    d->system.sink = nullptr;
    if (rc != MSPACK_ERR_OK)
        return std::nullopt;
    return out;
}

void ChmFile::readSystemData()
{
    // "#SYSTEM": a 4-byte version, then records of a 2-byte code, a 2-byte length and the
    // data; code 2 is the default topic and code 3 the title, both zero-terminated text.
    if (const std::optional<QByteArray> sys = read(QStringLiteral("/#SYSTEM"))) {
        const auto* p = reinterpret_cast<const unsigned char*>(sys->constData());
        const qsizetype size = sys->size();
        qsizetype pos = 4;
        while (pos + 4 <= size) {
            const int code = p[pos] | p[pos + 1] << 8;
            const int len = p[pos + 2] | p[pos + 3] << 8;
            pos += 4;
            if (pos + len > size)
                break;
            const QByteArray data = sys->mid(pos, len);
            // A help file of the older platform holds these texts in its code page.
            const QString text = CodePage::decodeText(data.left(data.indexOf('\0') < 0 ? len : data.indexOf('\0')));
            if (code == 0 && m_contentsFile.isEmpty() && !text.isEmpty())
                m_contentsFile = normalName(text);
            else if (code == 2 && m_defaultTopic.isEmpty() && !text.isEmpty())
                m_defaultTopic = normalName(text);
            else if (code == 3 && m_title.isEmpty())
                m_title = text;
            pos += len;
        }
    }
    if (!m_defaultTopic.isEmpty() && !contains(m_defaultTopic))
        m_defaultTopic.clear();
    if (m_defaultTopic.isEmpty() && contains(QStringLiteral("/index.htm")))
        m_defaultTopic = QStringLiteral("/index.htm");
    if (m_defaultTopic.isEmpty())
        for (const QString& n : d->names)
            if (isPage(n) && !n.startsWith(QLatin1String("/#")) && !n.startsWith(QLatin1String("/$"))) {
                m_defaultTopic = n;
                break;
            }
}

QString ChmFile::defaultTopic() const { return m_defaultTopic; }
QString ChmFile::title() const { return m_title; }

namespace {
// The few character references a contents file uses in its values.
QString decodeEntities(QString text)
{
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9a-fA-F]+);"));
    QString out;
    qsizetype at = 0;
    for (auto it = numeric.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        bool ok = false;
        const uint code = m.captured(2).toUInt(&ok, m.captured(1).isEmpty() ? 10 : 16);
        out += ok && code > 0 && code <= 0x10FFFF ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1) : m.captured(0);
        at = m.capturedEnd();
    }
    out += text.mid(at);
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return out;
}

QString attribute(const QString& attributes, const QString& name)
{
    const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(attributes);
    if (!m.hasMatch())
        return QString();
    for (int i = 2; i <= 4; ++i)
        if (m.capturedStart(i) >= 0)
            return decodeEntities(m.captured(i));
    return QString();
}
}  // namespace

std::vector<ChmFile::ContentsEntry> ChmFile::tableOfContents() const
{
    QString file = m_contentsFile;
    if (file.isEmpty() || !contains(file)) {
        file.clear();
        for (const QString& n : d->names)
            if (n.endsWith(QLatin1String(".hhc"), Qt::CaseInsensitive)) {
                file = n;
                break;
            }
    }
    const std::optional<QByteArray> bytes = file.isEmpty() ? std::nullopt : read(file);
    if (!bytes)
        return {};
    const QString html = CodePage::decodeHtml(*bytes);

    // Nested lists of sitemap objects: each object's "Name" and "Local" parameters make one
    // entry at the depth of the list it stands in.
    std::vector<ContentsEntry> entries;
    static const QRegularExpression tag(QStringLiteral("<\\s*(/?)\\s*(ul|object|param)\\b([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    int depth = -1;
    bool inSitemap = false;
    ContentsEntry entry;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        const QString attributes = m.captured(3);
        if (name == QLatin1String("ul")) {
            depth = closing ? std::max(-1, depth - 1) : depth + 1;
        } else if (name == QLatin1String("object")) {
            if (!closing) {
                inSitemap = attribute(attributes, QStringLiteral("type")).compare(QLatin1String("text/sitemap"),
                                                                                  Qt::CaseInsensitive) == 0;
                entry = ContentsEntry{};
            } else if (inSitemap) {
                inSitemap = false;
                if (!entry.title.isEmpty()) {
                    entry.depth = std::max(0, depth);
                    entries.push_back(entry);
                }
            }
        } else if (inSitemap && !closing) {
            const QString param = attribute(attributes, QStringLiteral("name"));
            const QString value = attribute(attributes, QStringLiteral("value"));
            if (param.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 && entry.title.isEmpty()) {
                entry.title = value;
            } else if (param.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0 && entry.topic.isEmpty()) {
                // Only pages of this file: a local name, never a link to elsewhere.
                QString local = value.section(QLatin1Char('#'), 0, 0);
                if (!local.isEmpty() && !local.contains(QLatin1Char(':')) && contains(local))
                    entry.topic = normalName(local);
            }
        }
    }
    return entries;
}

}  // namespace rt
