/*
 * add() formats a frame through RegisterMap::frame(). An empty result means the value did not fit,
 * so a warning naming the parameter and value is recorded and no frame is kept.
 */
#include "BatchResult.h"

#include "RegisterMap.h"

void BatchResult::add(const char *prefix, qint64 value, int bytes, const QString &what)
{
    const QString f = RegisterMap::frame(prefix, value, bytes);
    if (f.isEmpty())
        messages << CardMessage{CardMessageText::warningTitle(),
                                QCoreApplication::translate("BatchResult", "参数超出范围，未发送：%1 = %2")
                                    .arg(QCoreApplication::translate("BatchResult", what.toUtf8().constData()))
                                    .arg(value)};
    else
        frames << f;
}

void BatchResult::warn(const QString &text)
{
    messages << CardMessage{CardMessageText::warningTitle(), text};
}
