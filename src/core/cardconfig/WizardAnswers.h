#pragma once

#include <QString>
#include <QVector>

// What the user tells the smart setting wizard, step by step. Combo answers hold list
// positions (the lists are WizardFrames' and ParamChoices'), spin boxes their values.
struct WizardAnswers
{
    // Step 1: the module as the user knows it.
    int moduleChip = 0;       // ParamChoices::moduleChips() without "未知"
    int dataType = 0;         // BoardInfo::dataTypes()
    int oePolarity = 0;       // ParamChoices::oePolarities()
    int boardType = 0;        // BoardInfo::boardTypes()
    int chipsPerGroup = 4;    // single-colour driver chips per data group
    int points = 2048;        // the module's real points
    int decoding = 1;         // BoardInfo::decodings(), the first three of ParamChoices::decodings()
    int scan = 15;            // ParamChoices::scans() position ("16扫")
    int moduleRows = 1;       // modules per receiving card
    int moduleColumns = 1;
    int direction = 0;        // ParamChoices::directions()
    int hub = 0;              // hub mode of the receiving card's work mode
    int afterGlow = 0;        // afterglow control signal polarity, ParamChoices::oePolarities()
    // Step 2: what the module shows (WizardFrames::displayAnswers()).
    int display = 0;
    // Step 3: the colour of each of the four states (WizardFrames::stateColours()).
    QVector<int> stateColours = QVector<int>{0, 1, 2, 4};
    // Step 4: rows (or columns) lit by one scan line.
    int litRows = 0;          // 0: not answered, the step-1 scan stands
    // Step 9: the corner point walking starts from (WizardFrames::Corner).
    int corner = 0;

    bool operator==(const WizardAnswers &o) const;
    bool operator!=(const WizardAnswers &o) const { return !(*this == o); }
};

// The module the answers describe.
struct WizardLayout
{
    int dataType = 0;       // BoardInfo::dataTypes() position
    int oePolarity = 0;
    int scanLines = 16;
    int scan = 15;          // ParamChoices::scans() position
    int decoding = 1;       // ParamChoices::decodings() position
    int width = 64;         // interXSize
    int height = 32;        // interYSize
    int dataGroups = 2;
    int groupWidth = 64;
    int groupHeight = 16;
    QString rgbChannel = QStringLiteral("RGB");

    bool operator==(const WizardLayout &o) const
    {
        return dataType == o.dataType && oePolarity == o.oePolarity && scanLines == o.scanLines && scan == o.scan
               && decoding == o.decoding && width == o.width && height == o.height && dataGroups == o.dataGroups
               && groupWidth == o.groupWidth && groupHeight == o.groupHeight && rgbChannel == o.rgbChannel;
    }
};
