#pragma once

#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <QVector>

#include "BoardInfo.h"
#include "DriverRegisters.h"
#include "PointWalkFile.h"
#include "WizardAnswers.h"

// The frames of the smart setting wizard and what its answers mean: the start list of step 1,
// the colour states of step 3, the lit points and the starting corner of point walking, the
// module the answers describe and the tables point walking yields.
class WizardFrames
{
    Q_DECLARE_TR_FUNCTIONS(WizardFrames)
public:
    enum class Corner { LeftUp, LeftBottom, RightBottom, RightUp };

    // The answer lists of the steps, position 0 first.
    static QStringList moduleChips();     // step 1: the chips a user can name
    static QStringList displayAnswers();  // step 2
    static QStringList stateColours();    // step 3
    static QStringList cornerNames();     // step 9: "leftUp", "leftBottom", "rightBottom", "rightUp"

    // Step 1's button: the start list, then the chip's driver setup ("7000" ... "7b00").
    static QStringList startFrames(const WizardAnswers &a);
    static QStringList startList(const WizardAnswers &a, const DriverRegisters &registers);
    // The two registers the start list sets to 7f, set to ff: full drive once the walk is done.
    static QStringList fullDriveFrames();

    // Step 3: state 0 is dark, 1 ... 4 the module's four colour states.
    static QString stateFrame(int state);
    // Step 9: the data-stream addresses of the points to light (SendBphAddr).
    static QString pointAddressFrame(const QList<int> &addresses);
    // Step 4: every point of the first scan line, so the user can count the rows it lights.
    static QList<int> scanLineAddresses(const WizardAnswers &a);
    static QString cornerCode(Corner corner);
    static QString cornerFrame(Corner corner);

    // The module the answers describe (a pure function of them).
    static WizardLayout derive(const WizardAnswers &a);
    // The module layout frames of that module, sent once its lit size is known.
    static QStringList layoutFrames(const WizardAnswers &a, const WizardLayout &layout);

    // Point walking over the first data group, a grid of layout.width x layout.groupHeight
    // cells: the scan lines, then the 16 outputs of the first chip, then the first output of
    // each chip. The address of each point in the data stream, in walk order.
    static QVector<int> walkAddresses(const WizardAnswers &a, const WizardLayout &layout);
    // The cells a regular module lights for the walk ("智能生成").
    static QVector<int> regularClicks(const WizardAnswers &a, const WizardLayout &layout);
    // The tables from one clicked cell per walk point; false with "走点未完成" while clicks are
    // missing or a cell is outside the grid.
    static bool tables(const WizardAnswers &a, const WizardLayout &layout, const QVector<int> &clicks,
                       PointWalkTables *out, QString *error);

    // The board the wizard found, for the configuration page and the cabinet library.
    static BoardInfo boardInfo(const WizardAnswers &a, const WizardLayout &layout, const QVector<int> &clicks,
                               const PointWalkTables &t);
};
