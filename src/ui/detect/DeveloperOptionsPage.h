#pragma once

#include <QWidget>

class QLabel;

// The developer options: for now the board count and its per-board reads.
class DeveloperOptionsPage : public QWidget
{
    Q_OBJECT
public:
    explicit DeveloperOptionsPage(QWidget *parent = nullptr);

public slots:
    void setBoardCount(int count);

signals:
    void GetCardCount();

private:
    QLabel *m_count;
};
