#pragma once

#include <QString>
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

} // namespace CorrectionFrames
