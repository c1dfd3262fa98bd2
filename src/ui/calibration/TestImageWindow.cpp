#include "TestImageWindow.h"

#include <QPainter>
#include <QScreen>
#include <QWindow>

TestImageWindow::TestImageWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TestImageWindow"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TestImageWindow::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

void TestImageWindow::showOn(QScreen *screen)
{
    if (!screen)
        return;
    winId(); // a native window, so it can be moved to the screen before it shows
    if (QWindow *w = windowHandle())
        w->setScreen(screen);
    setGeometry(screen->geometry());
    show();
    raise();
}

void TestImageWindow::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_colour);
}
