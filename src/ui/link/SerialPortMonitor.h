#pragma once

#include <QDialog>

class QPlainTextEdit;

// Shows every frame text written to and read from the controller while it is open.
class SerialPortMonitor : public QDialog
{
    Q_OBJECT
public:
    explicit SerialPortMonitor(QWidget *parent = nullptr);
    void appendText(const QString &text);
    QString contents() const;

public slots:
    void on_pushButton_ClearMonitor_clicked();

signals:
    void CloseMonitor();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPlainTextEdit *m_view;
};
