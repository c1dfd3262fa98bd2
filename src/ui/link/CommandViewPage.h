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
    QPlainTextEdit *view() const { return m_view; }

public slots:
    void clear();
    // The newest line in sight, lines read from their start.
    void showNewest();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *m_view;
};
