#pragma once

#include <QWidget>

// A page whose feature is not in this build yet: it carries the menu title so every
// entry already leads somewhere, and says plainly that nothing can be done here yet.
class PlaceholderPage : public QWidget
{
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString &title, QWidget *parent = nullptr);
    QString title() const { return m_title; }

private:
    QString m_title;
};
