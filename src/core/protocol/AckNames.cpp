/*
 * Maps reply status values to names by list position. all() builds the 27 names once, marked with
 * QT_TRANSLATE_NOOP so translation tools collect them without translating them here. name() looks
 * one up and translates it in the AckNames context at call time.
 */
#include "AckNames.h"

#include <QCoreApplication>

namespace AckNames {

const QStringList &all()
{
    // A function-local static, built on first use. The list order is the value order, so inserting
    // an entry shifts every later status.
    static const QStringList names = {
        QT_TRANSLATE_NOOP("AckNames", "ACK_SUCCEED"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_TIME_OUT"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_VERIFY_ERROR"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_ACK_DATA_ERROR"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_INVALID_CMD"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_DATA_LEN_ERROR"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_WRITE_FLASH_FAIL"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_FLASH_ADRR_RUNOVER"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_MCU_SOFTWARE_OVERSIZE"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_FPGA_SOFTWARE_OVERSIZE"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_SOFTWARE_SIZE_ERR"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_FPGA_RW_ERR"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_NEXT_LEVEL_ERR"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_NEXT_LEVEL_TIME_OUT"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_MALLOC_FAILED"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_CMD_SAVE_FLASH_ERR"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_SAVE_FLASH_FAIL"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_PARAMETER_ERR"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_ADDR_ALLOCATION_FAIL"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_UNKNOWN_ERR"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_FLASH_ERASE_FAIL"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_FLASH_CHECK_FAIL"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_UPDATA_PACKAGE_ERROR"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_CMD_GROUP_NUM_ERROR"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_PRODUCT_PAR_INVALID"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_LEDFLASH_PACKAGE_ERROR"),
        QT_TRANSLATE_NOOP("AckNames", "ACK_CHECK_LEDFLASH_ERROR"),
    };
    return names;
}

QString name(int status)
{
    // Negative values and values from the list size upward, such as 27, get the translated
    // placeholder.
    if (status < 0 || status >= all().size())
        return QCoreApplication::translate("AckNames", "(NO DEFINITION)");
    // Example: name(4) finds ACK_INVALID_CMD and returns its translation, or the name itself when
    // no translation is loaded; toLatin1 supplies the char key that translate() expects.
    return QCoreApplication::translate("AckNames", all().at(status).toLatin1().constData());
}

} // namespace AckNames
