#pragma once

#include <QCoreApplication>
#include <QStringList>

#include "SectionPlan.h"
#include "UpgradeModel.h"

// The frames of one program upgrade: a start frame announcing the size, one data frame
// per section, an end frame. Texts without checksum; the engine appends it.
//
// Address field (4 bytes, as text "<CCCC><IIII>"): CCCC is the number of sections of the
// transfer and IIII the section index counting from 0, both four hex digits most
// significant first (not little-endian like other addresses). Start and end frames carry
// "<CCCC>0000". A 10241-byte file in 5120-byte sections: start "00030000", data
// "00030000", "00030001", "00030002", end "00030000". The receiving side checks the
// count against the start frame, so a section of another transfer is never appended.
class UpgradeFrames
{
    Q_DECLARE_TR_FUNCTIONS(UpgradeFrames)
public:
    static constexpr qint64 kMaxSections = 0xFFFF; // four hex digits of the address

    // The whole list. Empty, with the message to show, when the model cannot be sent.
    static QStringList build(const UpgradeModel &model, QString *error);

    static QString startFrame(const UpgradeModel &model, const SectionPlan &plan);
    static QString dataFrame(const UpgradeModel &model, const SectionPlan &plan, int index);
    static QString endFrame(const UpgradeModel &model, const SectionPlan &plan);

    static QString startCode(FirmwareKind kind, UpgradeTarget target);
    static QString endCode(int systemType);
    static QString addressText(qint64 sectionCount, int index);

    static QString sectionSizeText();
    static QString tooManySectionsText();

private:
    static QString frame(const UpgradeModel &model, const QString &code, bool toAllCards, const QString &address,
                         const QString &length, const QString &data);
};
