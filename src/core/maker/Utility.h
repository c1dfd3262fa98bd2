#pragma once

#include <QCoreApplication>
#include <QString>

// Helpers the pages create on the stack for a single call.
class Utility
{
    Q_DECLARE_TR_FUNCTIONS(Utility)
public:
    // Decodes a reply text field ("\uXXXX" groups, or the raw hex with EF markers) into text.
    // False, text untouched, when the field is malformed.
    bool Unicode2Chinese(QString field, QString &text);

    // Copies a file atomically: the destination is either the old file or the complete copy.
    // A destination that is an existing folder receives the file under its own name; missing
    // parent folders are created. With overwrite false an existing file is never replaced.
    bool copyFileToPath(QString source, QString destination, bool overwrite);

    // Gamma table for the driver-IC family of the gamma page's "ChiponeGamma" mode.
    // gammaX10: the gamma value in tenths, kMinGammaX10..kMaxGammaX10 (1.0 to 4.0).
    // bits: the driver's gray depth, kMinBits..kMaxBits; outputs run 0 .. 2^bits - 1.
    // table: int[4 * 256], column-major (table[column * 256 + level]):
    //   columns 0, 1, 2 red, green, blue: round((2^bits - 1) * (level / 255)^(gammaX10 / 10));
    //   column 3: the same value shifted left to fill 16 bits, as a "0c02" table entry carries it.
    // On invalid input returns false with a message for the user and leaves table untouched.
    bool ChiponeGamma(int *table, int gammaX10, int bits, QString &message);

    QString errorString() const { return m_errorString; }

    static constexpr int kGammaLevels = 256;
    static constexpr int kGammaColumns = 4;
    static constexpr int kMinGammaX10 = 10;
    static constexpr int kMaxGammaX10 = 40;
    static constexpr int kMinBits = 8;
    static constexpr int kMaxBits = 16;

private:
    QString m_errorString;
};
