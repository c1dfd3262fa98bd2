#pragma once

#include <QCoreApplication>
#include <QString>

// What the page holds for an upload, as far as the checks look at it.
struct CorrectionUpload
{
    QString boxType;
    QString boxDescription;
    int columns = 0;
    int rows = 0;
    QString filePath;
};

// The checks before any correction frame is built, in their fixed order.
class CorrectionChecks
{
    Q_DECLARE_TR_FUNCTIONS(CorrectionChecks)
public:
    static constexpr int kMinPixels = 100;
    // The warning of the first check that fails; empty when the upload may go ahead.
    static QString firstProblem(const CorrectionUpload &upload);
};
