#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The engine's "please wait" text and the progress of the list in flight; never modal,
// so the window keeps painting and the user can read the command view meanwhile.
class WaitDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WaitDialog(QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const;
    void setProgress(int sent, int total);
    void setProgressVisible(bool visible);

private:
    QLabel *m_label;
    QProgressBar *m_progress;
};
