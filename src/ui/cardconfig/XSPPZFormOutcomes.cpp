// What the configuration page says about its operations: running, done, or failed and why.
// Each list the page hands out ends in one of these texts, in the page and its factory tab.
#include "XSPPZForm.h"

#include <QLabel>

#include "FactoryTab.h"
#include "common/Dialogs.h"

QString XSPPZForm::statusText() const
{
    return m_status->text();
}

void XSPPZForm::showStatus(const QString &text)
{
    // The same text goes to the factory tab, and clearing the flag marks the line as the page's
    // own text, not the engine's.
    m_status->setText(text);
    m_factory->setStatusText(text);
    m_statusFromEngine = false;
}

void XSPPZForm::beginOperation(Operation op)
{
    // The engine drops a list handed in while another runs; the user must not wait for it.
    if (engineBusy()) {
        showStatus(tr("正在发送其他指令，请稍后再试！"));
        return;
    }
    m_operation = op;
    showStatus(runningText(op));
}

void XSPPZForm::endOperation(bool ok, const QString &reason)
{
    // Read and cleared first, so a second end for the same list, or an end with no started
    // operation, changes nothing.
    const Operation op = m_operation;
    m_operation = Operation::None;
    if (op == Operation::None)
        return;
    if (ok)
        showStatus(doneText(op));
    else
        showStatus(reason.isEmpty() ? tr("%1！").arg(failedText(op)) : tr("%1：%2").arg(failedText(op), reason));
}

QString XSPPZForm::cardsText() const
{
    // The wording depends on the product type the page keeps: BNC products name the receiving
    // cards, every other type names the boards.
    return m_model.productType == PROD_TYPE_BNC ? tr("所有接收卡") : tr("所有板卡");
}

bool XSPPZForm::confirmCardChange(Operation op)
{
    // Only Solidify gets the flash-writing question; any other operation gets the
    // card-initialisation question.
    const QString text = op == Operation::Solidify
                             ? tr("固化会把当前参数写入%1的Flash，断电后仍然保留。\n确定要固化吗？").arg(cardsText())
                             : tr("板卡初始化会复位%1的参数。\n确定要初始化吗？").arg(cardsText());
    // True only when the user agrees in the question box.
    return dialogs()->question(this, tr("提示"), text);
}

QString XSPPZForm::runningText(Operation op)
{
    switch (op) {
    case Operation::Send:
        return tr("正在发送到板卡。。。");
    case Operation::ModuleConfig:
        return tr("正在发送模块配置。。。");
    case Operation::SingleParameter:
        return tr("正在设置参数。。。");
    case Operation::Solidify:
        return tr("正在固化参数。。。");
    case Operation::CardInit:
        return tr("正在初始化板卡。。。");
    case Operation::Read:
        return tr("正在从板卡读取。。。");
    case Operation::FileSend:
        return tr("正在发送板卡配置数据。。。");
    case Operation::None:
        break;
    }
    // Operation::None has no text and yields an empty string.
    return QString();
}

QString XSPPZForm::doneText(Operation op)
{
    switch (op) {
    case Operation::Send:
        return tr("发送到板卡完成！");
    case Operation::ModuleConfig:
        return tr("模块配置发送完成！");
    case Operation::SingleParameter:
        return tr("参数设置完成！");
    case Operation::Solidify:
        return tr("参数固化完成！");
    case Operation::CardInit:
        return tr("板卡初始化完成！");
    case Operation::Read:
        return tr("从板卡读取完成！");
    case Operation::FileSend:
        return tr("板卡配置数据发送完成！");
    case Operation::None:
        break;
    }
    return QString();
}

QString XSPPZForm::failedText(Operation op)
{
    switch (op) {
    case Operation::Send:
        return tr("发送到板卡失败");
    case Operation::ModuleConfig:
        return tr("模块配置发送失败");
    case Operation::SingleParameter:
        return tr("参数设置失败");
    case Operation::Solidify:
        return tr("参数固化失败");
    case Operation::CardInit:
        return tr("板卡初始化失败");
    case Operation::Read:
        return tr("从板卡读取失败");
    case Operation::FileSend:
        return tr("板卡配置数据发送失败");
    case Operation::None:
        break;
    }
    return QString();
}
