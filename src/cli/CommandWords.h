#pragma once

#include <QMultiMap>
#include <QStringList>

// A subcommand's words: options with a value ("--name VALUE" or "--name=VALUE", some
// repeatable), options without one (flags), and the words that are not options.
struct CommandWords
{
    QMultiMap<QString, QString> values; // without the leading "--"; a flag holds an empty value
    QStringList plain;

    bool has(const QString &name) const { return values.contains(name); }
    QString value(const QString &name) const { return values.value(name); }

    // False with a usage message for an unknown option, a missing value, a value given to a
    // flag, or a repeated option that may appear once.
    static bool split(const QStringList &args, const QStringList &known, const QStringList &repeatable,
                      CommandWords *words, QString *error, const QStringList &flags = {});
};
