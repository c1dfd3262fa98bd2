#pragma once

#include <QWidget>

class QPlainTextEdit;

// The OUT/IN log of every frame, one line each, as the engine formats them.
class CommandViewPage : public QWidget
{
    Q_OBJECT
public:
    explicit CommandViewPage(QWidget *parent = nullptr);
    void appendLine(const QString &line);
    QString contents() const;

public slots:
    void clear();

private:
    QPlainTextEdit *m_view;
};
