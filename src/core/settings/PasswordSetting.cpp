/*
 * Stores and checks a password as an iterated, salted SHA-256 under two registry keys, falling
 * back to the built-in salt and hash while either key is missing. set and reset write and then
 * sync; verify recomputes the hash with the stored salt and compares.
 */
#include "PasswordSetting.h"

#include "AppSettings.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {
// Salt and hash of the factory default, so the clear text never ships in the program.
const char kDefaultSalt[] = "6b726d2d64656661756c742d73616c74";
const char kDefaultHash[] = "1a38a89fbfe0b1c859eaf24d93516d372ee7995277cc1cc5c846bdd280da8cf7";
// Each hash costs 20000 SHA-256 calls.
constexpr int kRounds = 20000;

const QString kSaltKey = QStringLiteral("Security/PasswordSalt");
const QString kHashKey = QStringLiteral("Security/PasswordHash");
} // namespace

QByteArray PasswordSetting::hash(const QByteArray &salt, const QString &password)
{
    // The salt is put in front of the input at the start and in every round, so one password under
    // two salts gives two unrelated results.
    QByteArray digest = salt + password.toUtf8();
    for (int i = 0; i < kRounds; ++i)
        digest = QCryptographicHash::hash(salt + digest, QCryptographicHash::Sha256);
    // A 32-byte digest becomes 64 hex characters, the form stored and compared.
    return digest.toHex();
}

bool PasswordSetting::verify(const QString &candidate)
{
    auto s = AppSettings::registry();
    QByteArray salt = s->value(kSaltKey).toByteArray();
    QByteArray expected = s->value(kHashKey).toByteArray();
    // If either key is missing, both values come from the default, so a stored salt is never
    // paired with the default hash or the reverse.
    if (salt.isEmpty() || expected.isEmpty()) {
        salt = QByteArray(kDefaultSalt);
        expected = QByteArray(kDefaultHash);
    }
    const QByteArray got = hash(salt, candidate);
    // Constant-time compare: the check should not leak how much of the hash matched.
    if (got.size() != expected.size())
        return false;
    // ORs together the XOR of every byte pair; the loop runs the full length wherever the first
    // mismatch is.
    int diff = 0;
    for (int i = 0; i < got.size(); ++i)
        diff |= got.at(i) ^ expected.at(i);
    return diff == 0;
}

void PasswordSetting::set(const QString &password)
{
    QByteArray salt(16, Qt::Uninitialized);
    // 16 bytes filled as four 32-bit words; after toHex the salt is 32 characters, and that hex
    // text is what the hash uses.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    salt = salt.toHex();
    auto s = AppSettings::registry();
    s->setValue(kSaltKey, salt);
    s->setValue(kHashKey, hash(salt, password));
    s->sync();
}

void PasswordSetting::reset()
{
    auto s = AppSettings::registry();
    // With both keys gone, verify falls back to the default pair.
    s->remove(kSaltKey);
    s->remove(kHashKey);
    s->sync();
}
