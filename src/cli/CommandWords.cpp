/*
 * Splits the words in one left-to-right pass and stops at the first error, with its message in
 * *error. Options parsed before that error stay in words.
 */
#include "CommandWords.h"

bool CommandWords::split(const QStringList &args, const QStringList &known, const QStringList &repeatable,
                         CommandWords *words, QString *error, const QStringList &flags)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Any word not starting with "--" is plain, a lone "-x" too; there is no end-of-options
        // marker.
        if (!arg.startsWith(QLatin1String("--"))) {
            words->plain << arg;
            continue;
        }
        const int eq = arg.indexOf(QLatin1Char('='));
        // For "--rows=5", eq is 6 and the name is mid(2, 4), "rows"; without '=' the whole rest of
        // the word is the name.
        const QString name = arg.mid(2, eq < 0 ? -1 : eq - 2);
        const bool flag = flags.contains(name);
        if (!known.contains(name) && !repeatable.contains(name) && !flag) {
            *error = QStringLiteral("unknown option '%1'").arg(arg);
            return false;
        }
        QString value;
        if (flag) {
            if (eq >= 0) {
                *error = QStringLiteral("option --%1 takes no value").arg(name);
                return false;
            }
        } else if (eq >= 0) {
            value = arg.mid(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next word becomes the value even when it starts with "--".
            value = args.at(++i);
        } else {
            *error = QStringLiteral("option --%1 needs a value").arg(name);
            return false;
        }
        if (words->has(name) && !repeatable.contains(name)) {
            *error = QStringLiteral("option --%1 given twice").arg(name);
            return false;
        }
        words->values.insert(name, value);
    }
    return true;
}
