/*
 * Dialog that borrows an existing XSPPZForm page. ShowXSPPZForm removes the page from its
 * QStackedWidget, remembering its index, and places it in the dialog's body. giveBack reinserts it
 * at that index, or hides and detaches it when it had no stack. The next button, reject and the
 * destructor all call giveBack, which clears m_form, so a page is returned only once. The port and
 * brightness labels show what the window reports.
 */
#include "XSPPZDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "XSPPZForm.h"
#include "cardconfig/ISetSettings.h"

XSPPZDialog::XSPPZDialog(ISetSettings *settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("XSPPZDialog"));
    setWindowTitle(tr("显示配置"));
    // The page must stay usable while it is lent: nothing else may show it meanwhile.
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *info = new QHBoxLayout;
    m_port = new QLabel(this);
    m_port->setObjectName(QStringLiteral("label_PortName"));
    m_brightness = new QLabel(this);
    m_brightness->setObjectName(QStringLiteral("label_Brightness"));
    info->addWidget(m_port);
    info->addStretch(1);
    info->addWidget(m_brightness);
    layout->addLayout(info);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_next = new QPushButton(tr("下一步"), this);
    m_next->setObjectName(QStringLiteral("BtnNextStep"));
    buttons->addWidget(m_next);
    layout->addLayout(buttons);
    connect(m_next, &QPushButton::clicked, this, &XSPPZDialog::on_BtnNextStep_clicked);
    // An empty name shows the "not connected" text from the start. The brightness label stays
    // hidden until the first BrightnessUpdate.
    receivePortName(QString());
    m_brightness->hide();
}

XSPPZDialog::~XSPPZDialog()
{
    // The page belongs to the window, whatever happens to the dialog.
    giveBack();
}

XSPPZForm *XSPPZDialog::form() const
{
    return m_form;
}

QString XSPPZDialog::portText() const
{
    return m_port->text();
}

QString XSPPZDialog::brightnessText() const
{
    // A hidden label gives an empty string, so callers can tell that no brightness has been
    // reported yet.
    return m_brightness->isHidden() ? QString() : m_brightness->text();
}

void XSPPZDialog::ShowXSPPZForm(XSPPZForm *form)
{
    if (!form)
        return;
    // Showing the page already held only brings the dialog up again; a different page first
    // returns the one held before.
    if (m_form != form) {
        giveBack();
        m_home = qobject_cast<QStackedWidget *>(form->parentWidget());
        // -1 when the page was not in a stack, so giveBack appends it or detaches it.
        m_homeIndex = m_home ? m_home->indexOf(form) : -1;
        if (m_home)
            m_home->removeWidget(form);
        m_form = form;
        m_body->addWidget(form);
        form->show();
    }
    // The dialog grows to fit the page but never shrinks below the size it already has.
    resize(sizeHint().expandedTo(size()));
    show();
    raise();
    activateWindow();
}

void XSPPZDialog::on_BtnNextStep_clicked()
{
    if (m_settings)
        emit m_settings->sendSettings();
    giveBack();
    emit SetTabMode();
    accept();
}

void XSPPZDialog::reject()
{
    giveBack();
    emit SetTabMode();
    QDialog::reject();
}

void XSPPZDialog::receivePortName(const QString &portName)
{
    m_port->setText(portName.isEmpty() ? tr("当前端口：未连接") : tr("当前端口：%1").arg(portName));
}

void XSPPZDialog::BrightnessUpdate(int b, int rb, int gb, int bb)
{
    m_brightness->setText(tr("亮度：%1  红：%2  绿：%3  蓝：%4").arg(b).arg(rb).arg(gb).arg(bb));
    m_brightness->show();
}

void XSPPZDialog::giveBack()
{
    if (!m_form)
        return;
    XSPPZForm *form = m_form;
    m_form = nullptr;
    m_body->removeWidget(form);
    if (m_home) {
        // The saved index is clamped to the stack's current count: a saved 2 in a stack that now
        // holds 1 page inserts at 1, and -1 appends at the end.
        m_home->insertWidget(m_homeIndex < 0 ? m_home->count() : qMin(m_homeIndex, m_home->count()), form);
    } else {
        form->hide();
        // Detached, so the page is not deleted together with the dialog.
        form->setParent(nullptr);
    }
    m_home = nullptr;
    m_homeIndex = -1;
}
