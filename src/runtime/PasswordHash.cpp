/*
 * Hashes passwords with PBKDF2-HMAC-SHA256 and checks them against stored
 * "pbkdf2-sha256$iterations$salt hex$hash hex" strings. The one-argument hashPassword draws a
 * random 16-byte salt and uses kIterations. verifyPassword reads the count and salt back from the
 * stored string and derives the hash again to compare.
 */
#include "runtime/PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace rt {

namespace {
constexpr int kIterations = 60000;
constexpr int kKeyBytes = 32;

// Each derived key is kKeyBytes (32) long, so its hex field is 64 characters.
QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, iterations, kKeyBytes);
}

// The loop runs to the end whatever the bytes are, ORing every difference, so the time taken does
// not depend on where the first mismatch falls.
bool constantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= (unsigned char)(a[i] ^ b[i]);
    return diff == 0;
}
}  // namespace

QString hashPassword(const QString& password, const QByteArray& salt, int iterations)
{
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()))
        .arg(QString::fromLatin1(pbkdf2(password.toUtf8(), salt, iterations).toHex()));
}

QString hashPassword(const QString& password)
{
    QByteArray salt(16, '\0');
    // 16 bytes are filled as 16 / 4 = 4 random 32-bit words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return hashPassword(password, salt, kIterations);
}

bool verifyPassword(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split('$');
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // Counts outside 1..10000000 are refused before any key is derived.
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    return constantTimeEqual(pbkdf2(password.toUtf8(), salt, iterations), expected);
}

}  // namespace rt
