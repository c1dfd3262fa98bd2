#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <array>

struct SimRequest;

// What one board keeps of the brightness and chroma correction, whichever receiving cards the
// frames name (one store per board):
// - the coefficient blocks by row index: "3202" with data 02 starts an upload of N - 1 blocks
//   (N the first four address digits) and drops the blocks of the one before, "3302" writes
//   block i (the last four digits), "3202" with data 01 ends it. A "3302" read of row i returns
//   block i cut or zero-filled to the length asked (zeros for a block never written): the
//   read-back puts the pixel rows, not N, in front of the index;
// - the "3402" header (32 bytes; the first 8 are the product name);
// - the nine global coefficients ("3305", 18 bytes, each value low byte first);
// - the light-board flash switch ("3401" 01/00, "3403" reads it back) and whether "3401" 02
//   saved it, and whether "3304" saved the calibration coefficients;
// - the brightness ("3002") and chroma ("3102") correction switches, read back as written;
// - how often each located card was told to load its coefficients from the light-board flash
//   ("4002" 01 at 34000000, the receiver bytes naming output port and card number), and how
//   often the calibration coordinates were reset ("3801" and "3901" 01 to every receiving card).
// A write of the wrong length gets ACK_DATA_LEN_ERROR, an unknown "3401", "3202" or "4002"
// value ACK_PARAMETER_ERR; neither changes anything.
class CorrectionState
{
public:
    static bool isCorrectionCode(const QString &code);
    // True for the writes that change what toJson() shows apart from the block count, and for
    // the upload's start and end; false for the blocks themselves (hundreds per upload).
    static bool isSummaryCode(const QString &code);
    // "3801" or "3901" written to every receiving card: the coordinate reset, not a screen
    // connection value (those name the cards 01 00 00).
    static bool isCoordinateReset(const SimRequest &request);

    struct Result
    {
        quint8 status = 0;
        QByteArray data;
        QString note;
    };

    // A read or write of one of the codes above.
    Result handle(const SimRequest &request);
    QByteArray read(const SimRequest &request) const;

    int blockCount() const { return m_blocks.size(); }
    // The block as written; empty when never written.
    QByteArray block(int index) const { return m_blocks.value(index); }
    // Blocks the last start announced (N - 1); -1 before any start.
    int expectedBlocks() const { return m_expected; }
    // The last upload ended with all its blocks.
    bool uploadComplete() const { return m_complete; }
    QByteArray header() const { return m_header; }
    QString productName() const;
    std::array<quint16, 9> globalCoefficients() const;
    static const char *const kGlobalNames[9];
    bool flashOn() const { return m_flashOn; }
    bool flashSaved() const { return m_flashSaved; }
    bool calibrationSaved() const { return m_calibrationSaved; }
    bool brightnessCorrection() const { return m_brightness; }
    bool chromaCorrection() const { return m_chroma; }
    // Flash loads of the card on output port `port` with number `card` (both 1-based).
    int flashLoads(int port, int card) const { return m_flashLoads.value(port << 16 | card); }
    int columnResets() const { return m_columnResets; }
    int rowResets() const { return m_rowResets; }

    // {"blocks": 3, "expectedBlocks": 3, "uploadComplete": true, "productName": "P3.9",
    //  "global": {"Cr": 4096, ...}, "calibrationSaved": false, "flashSwitch": false,
    //  "flashSaved": false, "brightnessCorrection": true, "chromaCorrection": true,
    //  "flashLoads": [{"port": 1, "card": 2, "loads": 1}], "coordinateResets": {"column": 1, "row": 1}}
    QJsonObject toJson() const;

    static constexpr int kHeaderBytes = 32;
    static constexpr int kGlobalBytes = 18;

private:
    Result write(const SimRequest &request);
    Result uploadMark(const SimRequest &request);

    QHash<int, QByteArray> m_blocks;
    int m_expected = -1;
    bool m_uploading = false;
    bool m_complete = false;
    QByteArray m_header;
    QByteArray m_global = QByteArray(kGlobalBytes, '\0');
    bool m_flashOn = false;
    bool m_flashSaved = false;
    bool m_calibrationSaved = false;
    bool m_brightness = false;
    bool m_chroma = false;
    QHash<int, int> m_flashLoads; // port << 16 | card
    int m_columnResets = 0;
    int m_rowResets = 0;
};
