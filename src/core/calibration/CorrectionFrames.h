#pragma once

#include <QString>
#include <QList>
#include <QStringList>

#include "GlobalCoefficients.h"

// The frames of the correction data: coefficient uploads and read-backs, the global colour
// coefficients, the light-board flash and the calibration switch. Texts without checksum, to
// every receiving card ("ffffff").
namespace CorrectionFrames {

constexpr int kBytesPerColumn = 18;

// n as four lowercase hex digits, high byte first (the index half of an address text).
QString indexText(int n);
// "3402", 32 bytes: the first 8 characters of the product name, one byte each (0 above U+00FF
// and for missing characters), then 24 zero bytes.
QString headerFrame(const QString &productName);
// Header, start ("3202", N|0000, data 02), one "3302" per block (N|i), end ("3202", N|L+1,
// data 01), with N = L + 1. Blocks as checked by CoefficientFile.
QStringList uploadList(const QStringList &blocks, const QString &productName);
// Header, start (read, R|0000, data 02), one "3302" read per row (R|i, columns × 18 bytes),
// end (read, R|R+1, data 01).
QStringList readBackList(int rows, int columns, const QString &productName);

QString flashSwitchFrame(bool on);
QString flashSaveFrame();
QString flashDetectFrame();
QString saveCalibrationFrame();
QString globalSetFrame(const GlobalCoefficients &coefficients);
QString globalReadFrame();
// "3002" at a9000000 (brightness correction on/off) and "3102" at aa000000 (chroma correction).
QStringList calibrationSwitchFrames(bool brightness, bool chroma);
// Reads the brightness correction switch: the calibration state query.
QString calibrationStateReadFrame();

// One located receiving card: the sending card's output port (1-based) and the card's number
// on it (1-based), as the receiver bytes of a frame carry them.
struct CardLocation
{
    int port = 0;
    int card = 0;
    bool isValid() const { return port >= 1 && port <= 0xFF && card >= 1 && card <= 0xFFFF; }
    bool operator==(const CardLocation &o) const { return port == o.port && card == o.card; }
};
// "4002" at 34000000 to one card, data 01: the card loads its coefficients from the light-board
// flash. One frame per located card, in the order given.
QStringList boardFlashReadFrames(const QList<CardLocation> &cards);
// "3801" (column coordinate) and "3901" (row coordinate) with data 01, to every receiving card:
// the calibration coordinates start again from the first pixel.
QStringList resetCoordinateFrames();

} // namespace CorrectionFrames
