#pragma once
// Passwords are kept only as salted PBKDF2-HMAC-SHA256 hashes:
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>". The clear text is never stored.
#include <QByteArray>
#include <QString>

namespace rt {

QString hashPassword(const QString& password);
// The same with a given salt (tests, and the shipped default row).
QString hashPassword(const QString& password, const QByteArray& salt, int iterations);
// True when password hashes to stored; a stored value in any other form never verifies.
bool verifyPassword(const QString& password, const QString& stored);

}  // namespace rt
