#pragma once

#include <QByteArray>
#include <QString>

// The password of the factory, debug and developer modes. Only a salted, stretched hash
// is stored (registry group "Security"); with nothing stored the shipped default applies.
class PasswordSetting
{
public:
    static bool verify(const QString &candidate);
    // Stores a new password under a fresh random salt.
    static void set(const QString &password);
    // Forgets a stored password, so the shipped default applies again.
    static void reset();

    static QByteArray hash(const QByteArray &salt, const QString &password);
};
