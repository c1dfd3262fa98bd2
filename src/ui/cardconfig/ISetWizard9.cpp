/*
 * Point-walking step of the wizard. enter derives the layout and the addresses to walk from the
 * answers, sizes the grid to one data group, and lights the first address. Each grid click is
 * appended to m_clicks and lights the next address, until the click count equals the address
 * count, which enables the finish button. Undo and Clear rewind the walk and relight the point now
 * due, while smart generate fills in every click from the answers. leave turns the clicks into
 * row, column and IC tables, saves them to the position file, stores and sends them, then emits
 * finished.
 */
#include "ISetWizard9.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "PointWalkGrid.h"
#include "cardconfig/ISetSettings.h"
#include "cardconfig/PointWalkFile.h"
#include "cardconfig/WizardFrames.h"
#include "common/Dialogs.h"
#include "settings/AppPaths.h"

ISetWizard9::ISetWizard9(ISetSettings *record, QWidget *parent)
    : WizardStepDialog(tr("智能设置向导9"), record, parent)
{
    setObjectName(QStringLiteral("ISetWizard9"));
    auto *hint = new QLabel(tr("提示：观察当前模块上的亮点，用鼠标点击相应位置的格子；如果点错可点击‘撤销’回退上一步操作或‘清除’重新开始。"), this);
    hint->setWordWrap(true);
    body()->addWidget(hint);

    auto *tools = new QHBoxLayout;
    m_corner = new QComboBox(this);
    m_corner->setObjectName(QStringLiteral("comboBox_corner"));
    m_corner->addItems({tr("左上角"), tr("左下角"), tr("右下角"), tr("右上角")});
    tools->addWidget(new QLabel(tr("起始角："), this));
    tools->addWidget(m_corner);
    // A table of the three tool buttons, so each gets its object name, text and slot in one loop.
    const struct {
        const char *name;
        QString text;
        void (ISetWizard9::*slot)();
    } buttons[] = {
        {"pushButton_Undo", tr("撤销"), &ISetWizard9::on_pushButton_Undo_clicked},
        {"pushButton_Clear", tr("清除"), &ISetWizard9::on_pushButton_Clear_clicked},
        {"pushButton_SmartGenerate", tr("智能生成"), &ISetWizard9::on_pushButton_SmartGenerate_clicked},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(b.text, this);
        button->setObjectName(QLatin1String(b.name));
        connect(button, &QPushButton::clicked, this, b.slot);
        tools->addWidget(button);
    }
    m_progress = new QLabel(this);
    m_progress->setObjectName(QStringLiteral("label_progress"));
    tools->addWidget(m_progress);
    tools->addStretch(1);
    body()->addLayout(tools);

    m_grid = new PointWalkGrid(this);
    body()->addWidget(m_grid, 1);
    connect(m_grid, &PointWalkGrid::cellClicked, this, &ISetWizard9::cellClicked);
    // activated fires only when the user picks an item, so the setCurrentIndex call in enter does
    // not send a corner frame a second time.
    connect(m_corner, qOverload<int>(&QComboBox::activated), this, [this](int corner) {
        settings()->setCorner(corner);
        emit Send({WizardFrames::cornerFrame(WizardFrames::Corner(corner))});
    });
    // On this last step the next button finishes the wizard; update keeps it disabled until every
    // address has a click.
    nextButton()->setText(tr("完成"));
}

QString ISetWizard9::defaultPositionFilePath()
{
    const QString dir = AppPaths::programDir();
    // Only the folder's write permission is checked; the file itself may not exist yet.
    if (QFileInfo(dir).isWritable())
        return QDir(dir).filePath(PointWalkFile::fileName());
    return QDir(AppPaths::dataDir()).filePath(PointWalkFile::fileName());
}

QString ISetWizard9::positionFilePath() const
{
    // While no path has been set, the default is worked out afresh on every call.
    return m_positionFile.isEmpty() ? defaultPositionFilePath() : m_positionFile;
}

void ISetWizard9::enter()
{
    // Copies of the answers and the layout are kept, so smart generate and leave work with the
    // same values that sized the grid.
    m_answers = settings()->answers();
    m_layout = WizardFrames::derive(m_answers);
    m_addresses = WizardFrames::walkAddresses(m_answers, m_layout);
    // Each entry restarts the walk from its first point.
    m_clicks.clear();
    m_grid->setGrid(m_layout.width, m_layout.groupHeight);
    // The grid's size is known only now: grow the dialog so the cells are large enough to hit.
    layout()->activate();
    resize(sizeHint().expandedTo(size()));
    // qBound stops a stored corner outside 0 to 3 from leaving the combo box with no item
    // selected.
    m_corner->setCurrentIndex(qBound(0, m_answers.corner, 3));
    update();
    // value(0) rather than at(0), so an empty address list sends address 0 instead of reading out
    // of range.
    emit Send({WizardFrames::cornerFrame(WizardFrames::Corner(m_corner->currentIndex())),
               WizardFrames::pointAddressFrame({m_addresses.value(0)})});
}

void ISetWizard9::update()
{
    m_grid->setClicks(m_clicks);
    m_progress->setText(tr("已走点：%1/%2").arg(m_clicks.size()).arg(m_addresses.size()));
    // Finishing needs exactly one click per address; for example, 63 of 64 clicks keeps the button
    // disabled.
    nextButton()->setEnabled(m_clicks.size() == m_addresses.size());
}

void ISetWizard9::SendBphAddr(const QList<int> &addresses)
{
    emit Send({WizardFrames::pointAddressFrame(addresses)});
}

void ISetWizard9::cellClicked(int cell)
{
    // A click after the walk is complete is ignored.
    if (m_clicks.size() >= m_addresses.size())
        return;
    m_clicks << cell;
    update();
    // Once the last point is clicked nothing more is lit; otherwise the next address is the one
    // whose index equals the click count, so after 5 clicks m_addresses[5] is lit.
    if (m_clicks.size() < m_addresses.size())
        SendBphAddr({m_addresses.at(m_clicks.size())});
}

void ISetWizard9::on_pushButton_Undo_clicked()
{
    if (m_clicks.isEmpty())
        return;
    m_clicks.removeLast();
    update();
    // After the removal the click count is the index of the point just undone, so that point
    // lights again: going from 5 clicks back to 4 relights m_addresses[4].
    SendBphAddr({m_addresses.at(m_clicks.size())});
}

void ISetWizard9::on_pushButton_Clear_clicked()
{
    m_clicks.clear();
    update();
    SendBphAddr({m_addresses.value(0)});
}

void ISetWizard9::on_pushButton_SmartGenerate_clicked()
{
    // Replaces any clicks made so far. Nothing is sent, so the module keeps showing the last point
    // that was lit.
    m_clicks = WizardFrames::regularClicks(m_answers, m_layout);
    update();
}

bool ISetWizard9::leave()
{
    PointWalkTables t;
    QString why;
    // The tables are built first and then saved. Either failure puts its reason in why, shows a
    // warning and keeps the wizard on this step with nothing stored or sent.
    if (!WizardFrames::tables(m_answers, m_layout, m_clicks, &t, &why)
        || !PointWalkFile::save(t, positionFilePath(), &why)) {
        dialogs()->warning(this, tr("警告"), why);
        return false;
    }
    // The record is updated only after the file has been written.
    ISetSettings *s = settings();
    s->setPositionList(m_clicks);
    s->setStrAdjustRow(PointWalkFile::tableText(t.rows));
    s->setStrAdjustColumn(PointWalkFile::tableText(t.columns));
    s->setStrAdjustIC(PointWalkFile::tableText(t.ics));
    // The full drive frames go out ahead of the table frames in a single Send.
    emit Send(WizardFrames::fullDriveFrames() + PointWalkFile::frames(t));
    // finished carries the board before the record announces that the smart setting is complete.
    emit finished(WizardFrames::boardInfo(m_answers, m_layout, m_clicks, t));
    emit s->iSetComplete();
    return true;
}
