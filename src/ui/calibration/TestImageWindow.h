#pragma once

#include <QColor>
#include <QWidget>

class QScreen;

// The seam test image: a frameless window filling one display with a flat field, the picture on
// which light and dark lines between cabinets show best.
class TestImageWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TestImageWindow(QWidget *parent = nullptr);
    void setColour(const QColor &colour);
    QColor colour() const { return m_colour; }
    // Covers the screen's whole geometry.
    void showOn(QScreen *screen);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour = Qt::white;
};
