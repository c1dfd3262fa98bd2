#pragma once

#include <QStackedWidget>

// A page stack as large as the page it shows, where QStackedWidget takes the largest of all
// its pages: a scroll area around it then scrolls only when the shown page is taller than the
// window, and a narrow page is not laid out at the width of a wide one it hides.
class CurrentPageStack : public QStackedWidget
{
public:
    explicit CurrentPageStack(QWidget *parent = nullptr) : QStackedWidget(parent)
    {
        connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
    }
    QSize sizeHint() const override
    {
        QWidget *w = currentWidget();
        return w ? w->sizeHint() : QStackedWidget::sizeHint();
    }
    QSize minimumSizeHint() const override
    {
        QWidget *w = currentWidget();
        return w ? w->minimumSizeHint().expandedTo(w->minimumSize()) : QStackedWidget::minimumSizeHint();
    }
};
