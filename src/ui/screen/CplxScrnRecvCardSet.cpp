/*
 * Runs the receiving-card dialog. The button wired in the constructor reads the seven line edits
 * in Field order, and check() turns each text into a number within its kRanges entry. The numbers
 * then go out, rewritten in plain form, as Add or Edit. setAddMode and setEditMode change only
 * m_edit, the title and the button text, so one instance serves both modes; edit mode also fills
 * the edits from the given row. Warnings go through an injected Dialogs object, or through a local
 * default when none is set.
 */
#include "CplxScrnRecvCardSet.h"

#include <QLabel>

#include "common/Dialogs.h"
#include "screen/ScreenLimits.h"
#include "ui_CplxScrnRecvCardSet.h"

namespace {

// Built on first use and kept for the program's life, so dialogs() always has an object to point
// at when none is injected.
Dialogs &defaultDialogs()
{
    static Dialogs dialogs;
    return dialogs;
}

struct Range
{
    qint64 lo;
    qint64 hi;
};

// Sending card, port and card number travel as one byte each (ports 1..4); positions and
// sizes as 16 bits, and a card of no width or height would show nothing.
const Range kRanges[CplxScrnRecvCardSet::FieldCount] = {
    {1, ScreenLimits::kMaxByte}, {1, 4}, {1, ScreenLimits::kMaxByte}, {0, ScreenLimits::kMaxPixel},
    {0, ScreenLimits::kMaxPixel}, {1, ScreenLimits::kMaxPixel}, {1, ScreenLimits::kMaxPixel},
};

} // namespace

CplxScrnRecvCardSet::CplxScrnRecvCardSet(QWidget *parent) : QDialog(parent), ui(new Ui::CplxScrnRecvCardSet)
{
    ui->setupUi(this);
    connect(ui->pushButton_AddOrOk, &QPushButton::clicked, this, &CplxScrnRecvCardSet::OnAddOrOkClicked);
    setAddMode();
}

CplxScrnRecvCardSet::~CplxScrnRecvCardSet()
{
    delete ui;
}

// The array order must follow the Field enum, since the same index names the label in fieldNames
// and the value in check; field must lie in 0..FieldCount-1, as it indexes the array unchecked.
QLineEdit *CplxScrnRecvCardSet::edit(int field) const
{
    QLineEdit *const edits[FieldCount] = {ui->lineEdit_SendCardNum, ui->lineEdit_NetPortNum,
                                          ui->lineEdit_RecvCardNum,  ui->lineEdit_StartCoordX,
                                          ui->lineEdit_StartCoordY,  ui->lineEdit_RecvWidth,
                                          ui->lineEdit_RecvHeight};
    return edits[field];
}

// The labels without their colon, so a message names the field as the user sees it.
QStringList CplxScrnRecvCardSet::fieldNames() const
{
    const QLabel *const labels[FieldCount] = {ui->label_SendCardNum, ui->label_NetPortNum, ui->label_RecvCardNum,
                                              ui->label_StartCoordX, ui->label_StartCoordY, ui->label_RecvWidth,
                                              ui->label_RecvHeight};
    QStringList names;
    for (const QLabel *label : labels) {
        QString name = label->text().trimmed();
        // This loops, so a label ending in two colons loses both, and a label with none is kept
        // whole.
        while (name.endsWith(QChar(0xFF1A)) || name.endsWith(QLatin1Char(':')))
            name.chop(1);
        names << name;
    }
    return names;
}

Dialogs *CplxScrnRecvCardSet::dialogs() const
{
    return m_dialogs ? m_dialogs : &defaultDialogs();
}

void CplxScrnRecvCardSet::setAddMode()
{
    m_edit = false;
    setWindowTitle(tr("添加接收卡"));
    ui->pushButton_AddOrOk->setText(tr("添加"));
}

// QStringList::value gives an empty string for a missing index, so a list shorter than seven
// clears the remaining edits instead of failing.
void CplxScrnRecvCardSet::setEditMode(const QStringList &seven)
{
    m_edit = true;
    setWindowTitle(tr("编辑接收卡"));
    ui->pushButton_AddOrOk->setText(tr("确定"));
    for (int f = 0; f < FieldCount; ++f)
        edit(f)->setText(seven.value(f));
}

QStringList CplxScrnRecvCardSet::values() const
{
    QStringList out;
    for (int f = 0; f < FieldCount; ++f)
        out << edit(f)->text();
    return out;
}

// Stops at the first bad field, so *error holds one message and *numbers is left untouched on
// failure. numbers may be null for a check only, but error is written on any failure.
bool CplxScrnRecvCardSet::check(const QStringList &seven, const QStringList &names, QList<qint64> *numbers,
                                QString *error)
{
    QList<qint64> out;
    for (int f = 0; f < FieldCount; ++f) {
        // Trimming lets surrounding spaces pass: " 07" parses as 7.
        const QString text = seven.value(f).trimmed();
        const QString name = names.value(f);
        if (text.isEmpty()) {
            *error = tr("请填写%1！").arg(name);
            return false;
        }
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (!ok) {
            *error = tr("%1“%2”不是整数！").arg(name, text);
            return false;
        }
        // inRange writes its own message. For example, a port of 5 fails against its range of 1 to
        // 4.
        if (!ScreenLimits::inRange(value, kRanges[f].lo, kRanges[f].hi, name, error))
            return false;
        out << value;
    }
    if (numbers)
        *numbers = out;
    return true;
}

void CplxScrnRecvCardSet::OnAddOrOkClicked()
{
    QList<qint64> n;
    QString error;
    // On failure the dialog stays open with the user's text in place, so it can be corrected.
    if (!check(values(), fieldNames(), &n, &error)) {
        dialogs()->warning(this, tr("警告"), error);
        return;
    }
    // Plain numbers, so " 07" and "7" name the same card in the page's list.
    QStringList t;
    for (qint64 v : n)
        t << QString::number(v);
    // Edit closes the dialog after emitting. Add leaves it open with its fields still filled,
    // ready for the next card.
    if (m_edit) {
        emit Edit(t[0], t[1], t[2], t[3], t[4], t[5], t[6]);
        accept();
    } else {
        emit Add(t[0], t[1], t[2], t[3], t[4], t[5], t[6]);
    }
}

void CplxScrnRecvCardSet::on_pushButton_Cancel_clicked()
{
    reject();
}
