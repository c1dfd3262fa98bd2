/*
 * Builds a vertical column of side-menu push buttons, and each click emits SendClickedMenu with
 * that button's index. Texts wider than a fixed pixel width are split once at a space, while the
 * tooltip keeps the unsplit text. The first two buttons' texts can be replaced later and are
 * rewrapped the same way.
 */
#include "MenuBarDialog.h"

#include "maker/QtGui.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Long texts (the English ones) take two lines, so the column stays narrow and the pages keep
// their width.
QString wrapped(const QPushButton *b, const QString &text)
{
    // Width is measured in pixels with the button's own font.
    constexpr int kMaxTextWidth = 120;
    if (b->fontMetrics().horizontalAdvance(text) <= kMaxTextWidth)
        return text;
    int best = -1;
    // Picks the space nearest the middle. For example, "Display Adjust" has length 14 and middle
    // 7, with the space at 7, giving "Display\nAdjust". On a tie the earlier space stays, because
    // the comparison is strict.
    for (int i = text.indexOf(QLatin1Char(' ')); i >= 0; i = text.indexOf(QLatin1Char(' '), i + 1)) {
        if (best < 0 || qAbs(i - text.size() / 2) < qAbs(best - text.size() / 2))
            best = i;
    }
    // A wide text with no space stays on one line.
    if (best < 0)
        return text;
    QString out = text;
    out[best] = QLatin1Char('\n');
    return out;
}

} // namespace

MenuBarDialog::MenuBarDialog(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MenuBarDialog"));
    const QString texts[kEntryCount] = {
        tr("发送卡"), tr("板卡"), tr("显示屏配置"), tr("亮暗线调节"), tr("显示屏调节"),
        tr("硬件信息"), tr("测试工具"), tr("开发者模式"), tr("用户文档"),
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    for (int i = 0; i < kEntryCount; ++i) {
        auto *b = new QPushButton(this);
        b->setText(wrapped(b, texts[i]));
        b->setToolTip(texts[i]);
        b->setObjectName(QStringLiteral("pushButton_Menu%1").arg(i));
        b->setMinimumHeight(34);
        // i is captured by value, so each button emits its own index, 0 to kEntryCount - 1.
        connect(b, &QPushButton::clicked, this, [this, i] { emit SendClickedMenu(i); });
        layout->addWidget(b);
        m_buttons[i] = b;
    }
    layout->addStretch(1);
}

QPushButton *MenuBarDialog::button(int index) const
{
    // Returns null for any index outside the entries.
    return index >= 0 && index < kEntryCount ? m_buttons[index] : nullptr;
}

// Tooltips are not updated here, so they keep the texts set at construction.
void MenuBarDialog::setScreenConnectTexts(const QString &first, const QString &second)
{
    m_buttons[0]->setText(wrapped(m_buttons[0], first));
    m_buttons[1]->setText(wrapped(m_buttons[1], second));
}
