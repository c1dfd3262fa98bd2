#pragma once

#include <QSettings>
#include <QStringList>

#include "CardConfigModel.h"
#include "CardMessage.h"

// Reads one ".rcfg" file into a copy of a model, checking every value it takes. A key that is
// absent leaves its field as it was (files of the BNC product type carry fewer keys).
class RcfgReader
{
public:
    RcfgReader(const QString &path, const CardConfigModel &start);

    bool read();
    const CardConfigModel &model() const { return m_model; }
    const CardMessages &messages() const { return m_messages; }

    static QStringList rgbKeys();
    static QStringList mbi5359Keys();
    static QString productKey(int field);

private:
    static QStringList channelKeys(const QStringList &channels, const QString &prefix);

    bool fail(const QString &detail);
    bool has(const QString &key) const;
    bool readInt(const QString &key, int min, int max, int &field);
    bool readBool(const QString &key, bool &field);
    bool readChoice(const QString &key, const QStringList &choices, QString &field);
    bool readText(const QString &key, QString &field);
    bool readRegisters(const QString &group, const QStringList &keys, QStringList &field);
    // False, with the warning, for a list short of the chip's register count or with a bad entry.
    bool readIcndList(const QString &key, QStringList &field);
    // Any frequency the cards take: the ICND2065 page is not limited to the basic list.
    bool readFrequency(const QString &key, QString &field);
    // The label; registerValue (when given) gets the value a label of more than two decimals
    // carries, else -1.
    bool readBrightness(const QString &key, QString &label, int *registerValue);
    bool readBasic();
    bool readIcnd();
    bool readDriverGroup();

    QString m_path;
    QSettings m_ini;
    CardConfigModel m_model;
    CardMessages m_messages;
};
