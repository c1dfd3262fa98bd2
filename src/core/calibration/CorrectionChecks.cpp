#include "CorrectionChecks.h"

// Returns the warning of the first failing check, in the order box type, description, columns,
// rows, file. Texts made only of blanks count as empty.
QString CorrectionChecks::firstProblem(const CorrectionUpload &u)
{
    if (u.boxType.trimmed().isEmpty())
        return tr("请配置箱体类型！");
    if (u.boxDescription.trimmed().isEmpty())
        return tr("请配置箱体描述！");
    if (u.columns < kMinPixels)
        return tr("像素列数不可小于100，请重新配置！");
    if (u.rows < kMinPixels)
        return tr("像素行数不可小于100，请重新配置！");
    if (u.filePath.trimmed().isEmpty())
        return tr("请先选择亮色度校正文件！");
    return QString();
}
