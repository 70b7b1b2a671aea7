// Password hashes: the stored form, and that hashes stored by earlier versions still verify.
#include "runtime/PasswordHash.h"

#include <gtest/gtest.h>

namespace {

// PBKDF2-HMAC-SHA256 of "password" with the salt "salt", as published for the algorithm, in the
// form the program stores.
struct KnownHash {
    int iterations;
    const char* hashHex;
};

TEST(PasswordHash, StoredFormIsStandardPbkdf2Sha256)
{
    const KnownHash known[] = {
        {1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    };
    for (const KnownHash& k : known) {
        const QString stored = QStringLiteral("pbkdf2-sha256$%1$73616c74$%2").arg(k.iterations).arg(k.hashHex);
        EXPECT_EQ(rt::hashPassword("password", "salt", k.iterations), stored) << k.iterations;
        EXPECT_TRUE(rt::verifyPassword("password", stored)) << k.iterations;
        EXPECT_FALSE(rt::verifyPassword("Password", stored)) << k.iterations;
    }
}

TEST(PasswordHash, HashesStoredByEarlierVersionsStillVerify)
{
    // The administrator's row as the shipped databases hold it, for the shipped default password.
    const QString shipped = "pbkdf2-sha256$60000$5a1c0e93b7d24f6e8a31c2d9e07b4f18$"
                            "ae65e25f3cc6df062e1cfbdd89b37c7cebdd60e7377be8235d29df5fa7b098fe";
    EXPECT_TRUE(rt::verifyPassword("tumo", shipped));
    EXPECT_FALSE(rt::verifyPassword("tumo ", shipped));
    // A fresh hash verifies through the same path.
    const QString fresh = rt::hashPassword("n3w secret");
    EXPECT_TRUE(rt::verifyPassword("n3w secret", fresh));
    EXPECT_FALSE(rt::verifyPassword("n3w secreT", fresh));
    for (const QString& damaged : {QString("pbkdf2-sha256$0$73616c74$00"), QString("sha1$1$00$00"), QString("")})
        EXPECT_FALSE(rt::verifyPassword("password", damaged)) << damaged.toStdString();
}

}  // namespace
