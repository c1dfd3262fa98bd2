#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QVector>

#include "SimpleScreen.h"
#include "StandardScreen.h"

// Reply values of a screen-connection read, applied by command code. The per-card lists fill
// up until each holds the card count; then the cards' cells come out in card-number order,
// to be selected as if clicked.
class ScreenReadBack
{
    Q_DECLARE_TR_FUNCTIONS(ScreenReadBack)
public:
    enum class Effect {
        Ignored,      // not a code of the screen connection
        ScreenType,   // screenType() changed
        Simple,       // a simple-screen field changed
        Standard,     // a standard-screen field changed
        GridRebuilt,  // columns or rows changed: the selection is gone
        CardValue,    // one value of one card collected
        CellsComplete,// cells holds the read layout
        Warning       // warning holds the text; nothing changed
    };
    struct Outcome
    {
        Effect effect = Effect::Ignored;
        QString warning;
        QVector<QPoint> cells;
    };

    // A new read: the current values of the page and the number of cards asked for.
    void start(int cardCount, const SimpleScreen &simple, const StandardScreen &standard);
    Outcome apply(int desAddr, const QString &code, int data);

    int screenType() const { return m_screenType; } // -1 until read
    const SimpleScreen &simple() const { return m_simple; }
    const StandardScreen &standard() const { return m_standard; }
    int pendingCards() const { return m_values[0].size(); }

    static QString screenTypeRangeText() { return tr("读取屏体类型数据超出范围！"); }
    static QString patternRangeText() { return tr("读取普通串线方式值超出范围！"); }
    static QString cardPositionText(int number) { return tr("读回的接收卡%1位置无效！").arg(number); }

private:
    Outcome complete();

    int m_cardCount = 0;
    int m_screenType = -1;
    SimpleScreen m_simple;
    StandardScreen m_standard;
    // X, Y, width, height: (card address, value) in arrival order.
    QVector<QPair<int, int>> m_values[4];
};
