/*
 * Derives the refresh rate, gray depth, brightness efficiency and dark-field time from the model's
 * clock, scan and gray settings. inputsFrom picks the fields, calculate does the arithmetic and
 * builds the display texts, and apply writes those texts back into the model.
 * applyRefreshMultiplier first sets the refresh choice and line clock count, then calls apply.
 */
#include "RefreshCalculator.h"

#include <QLoggingCategory>

#include <cmath>

#include "ParamChoices.h"

Q_LOGGING_CATEGORY(lcRefresh, "krm.cardconfig", QtInfoMsg)

RefreshCalculator::Inputs RefreshCalculator::inputsFrom(const CardConfigModel &model)
{
    Inputs in;
    in.gclkMHz = model.basic.gclkFreq.toFloat();
    in.tDead = model.basic.tDead;
    // The 40- and 48-scan entries count their real lines, not their list position + 1.
    if (model.isHdmi()) {
        in.scanLines = model.scanLines();
        in.frameRate = model.basic.sourceFrameRateHdmi.toInt();
    } else if (model.isBnc()) {
        in.scanLines = ParamChoices::scanLinesOfScan2(model.module.scan);
        in.frameRate = model.basic.sourceFrameRateBnc.toInt();
    }
    in.gclkDouble = model.basic.gclkDouble;
    in.lineGclkCount = model.basic.singleLineGclkCnt.toInt();
    in.lowGrayA = model.registers.lowGrayCompA;
    in.lowGrayB = model.registers.lowGrayCompB;
    return in;
}

// Returns the largest b from 16 down to 1 whose threshold, three quarters of 2^b, the value
// reaches; for b=1 the threshold 1.5 rounds to 2. E.g. 4992: b=13 needs 6144 and b=12 needs 3072,
// so the result is 12. Values below 2 give -1.
int RefreshCalculator::grayDepth(int grayValue)
{
    for (int b = 16; b >= 1; --b) {
        const float threshold = std::nearbyint(float((1 << b) + (1 << (b - 1))) * 0.5f); // halves to even
        if (float(grayValue) >= threshold)
            return b;
    }
    return -1;
}

RefreshCalculator::Result RefreshCalculator::calculate(const Inputs &in)
{
    Result r;
    r.deadTime = float(in.tDead + 2) / 31.25f;
    r.deadTimeText = QStringLiteral("(") + QString::number(double(r.deadTime), 'f', 2) + QStringLiteral("us)");
    // Without a scan count, a frame rate or a clock there is nothing to divide by.
    if (in.scanLines == 0 || in.frameRate <= 0 || !(in.gclkMHz > 0.0f)) {
        r.refreshText = QStringLiteral("-1");
        r.grayDepthText = QStringLiteral("-1");
        r.brightnessText = QStringLiteral(" %");
        r.darkFieldText = QStringLiteral(" us");
        return r;
    }
    r.valid = true;
    // Example: tDead 6, low gray 0 and 0, 128 clocks per line at 10 MHz, 32 scans, 60 frames.
    // deadTime 0.256, lowGrayTime 0.08, rowScanTime 13.336, grayFields int(74985/32/60)=39,
    // refresh 2340, grayValue 4992 (depth 12), brightness 96.45%, dark field 16666.67-16643.33 =
    // 23.34us.
    const float S = float(in.scanLines);
    const float F = float(in.frameRate);
    r.lowGrayTime = float(in.lowGrayA + 10 + in.lowGrayB) / 125.0f;
    r.rowScanTime = float(in.lineGclkCount + 2) / in.gclkMHz + r.deadTime + r.lowGrayTime;
    const float perScan = (1000000.0f / r.rowScanTime) / S;
    // Truncated to whole gray fields per frame, so the refresh rate is always a multiple of the
    // frame rate.
    r.grayFields = int(perScan / F);
    r.refreshRate = r.grayFields * in.frameRate;
    r.grayValue = in.lineGclkCount * r.grayFields * (in.gclkDouble ? 2 : 1);
    r.grayDepth = grayDepth(r.grayValue);
    r.brightness = (S * float(r.grayFields)) * (float(in.lineGclkCount) / in.gclkMHz + r.lowGrayTime) * 100.0f * F
                   / 1000000.0f;
    r.darkFieldTime = 1000000.0f / F - S * float(r.grayFields) * r.rowScanTime;
    r.refreshText = QString::number(r.refreshRate);
    r.grayDepthText = QString::number(r.grayDepth);
    r.brightnessText = QString::number(double(r.brightness), 'f', 2) + QStringLiteral("%");
    r.darkFieldText = QString::number(double(r.darkFieldTime), 'f', 2) + QStringLiteral("us");
    qCDebug(lcRefresh) << "fTDead:" << r.deadTime << "LowGrayCompTime:" << r.lowGrayTime
                       << "rowScanTime:" << r.rowScanTime << "greyFields:" << r.grayFields
                       << "视觉刷新率:" << r.refreshRate << "灰度等级计算值：" << r.grayValue
                       << "灰度等级:" << r.grayDepth << "亮度有效率:" << r.brightness << "SCrefresh:"
                       << in.frameRate << "黑场时间:" << r.darkFieldTime;
    return r;
}

RefreshCalculator::Result RefreshCalculator::apply(CardConfigModel &model)
{
    const Result r = calculate(inputsFrom(model));
    BasicParams &b = model.basic;
    b.refreshFreq = r.refreshText;
    // A depth text that is not one of the gray level choices leaves the previous selection in
    // place.
    if (ParamChoices::grayLevels().contains(r.grayDepthText))
        b.grayLevels = r.grayDepthText;
    b.deadTime = r.deadTimeText;
    b.brightness = r.brightnessText;
    b.brightnessRegister = -1;
    b.darkFieldTime = r.darkFieldText;
    if (r.valid) {
        // lineEdit_RefreshRate and lineEdit_GrayLevel follow the combos.
        model.productBnc[size_t(ProductField::RefreshRate)] = b.refreshFreq;
        model.productBnc[size_t(ProductField::GrayLevel)] = b.grayLevels;
    }
    return r;
}

int RefreshCalculator::applyRefreshMultiplier(CardConfigModel &model, int position)
{
    const QStringList &counts = ParamChoices::singleLineGclkCnts();
    // A doubled clock moves one step further along the count list; the position is clamped to the
    // list ends.
    const int countPos = qBound(0, position + (model.basic.gclkDouble ? 1 : 0), counts.size() - 1);
    model.basic.refreshRate = ParamChoices::refreshRates().value(position, model.basic.refreshRate);
    model.basic.singleLineGclkCnt = counts.at(countPos);
    apply(model);
    const int chip = model.basic.moduleChip2;
    // Chips 2 and 3 at positions 0 or 1 yield position times 1024 (0 or 1024); every other case
    // returns -1.
    if ((chip == 2 || chip == 3) && (position == 0 || position == 1))
        return position * 1024;
    return -1;
}
