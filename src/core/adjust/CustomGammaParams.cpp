/*
 * Checks each field's range, then the order of the limits, and stops at the first fault with its
 * message in `error`.
 */
#include "CustomGammaParams.h"

#include "GammaLimits.h"

bool CustomGammaParams::validate(QString *error) const
{
    // The || chain stops at the first failing field, so `error` names only that field.
    if (!GammaLimits::inRange(curveMode, 0, 2, GammaLimits::curveModeName(), error)
        || !GammaLimits::inRange(xmin, 0, GammaLimits::kMaxByte, QStringLiteral("Xmin"), error)
        || !GammaLimits::inRange(xmax, 0, GammaLimits::kMaxByte, QStringLiteral("Xmax"), error)
        || !GammaLimits::inRange(ymin, 0, GammaLimits::kMaxEntry, QStringLiteral("Ymin"), error)
        || !GammaLimits::inRange(ymax, 0, GammaLimits::kMaxEntry, QStringLiteral("Ymax"), error)
        || !GammaLimits::inRange(gammaX10, GammaLimits::kMinGammaX10, GammaLimits::kMaxGammaX10,
                                 GammaLimits::gammaValueName(), error)
        || !GammaLimits::inRange(pictureQuality, 1, 2, GammaLimits::pictureQualityName(), error))
        return false;
    // Equal X limits are refused because they leave no input span, while equal Y limits are
    // allowed below and give a flat output.
    if (xmin >= xmax) {
        if (error)
            *error = GammaLimits::xOrderText(xmin, xmax);
        return false;
    }
    if (ymin > ymax) {
        if (error)
            *error = GammaLimits::yOrderText(ymin, ymax);
        return false;
    }
    return true;
}
