#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "cardconfig/CardFileChooser.h"

class Dialogs;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The stored-images page: a picture chosen from a file, shown scaled to the screen's size,
// sent into a slot of the sending card to be shown at start-up or when the input signal is
// lost.
class StoredImagePage : public QWidget
{
    Q_OBJECT
public:
    explicit StoredImagePage(QWidget *parent = nullptr);

    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }
    void setFileChooser(const CardFileChooser &chooser) { m_chooser = chooser; }
    // The screen's size from the screen connection (empty when it has no cards).
    void setScreenSizeSource(std::function<QSize()> source) { m_screenSize = std::move(source); }

    static QString imageFilter();

public slots:
    void on_Btn_ChooseImage_clicked();
    void on_Btn_ScreenSize_clicked();
    void on_Btn_SendImage_clicked();
    bool loadImage(const QString &path);

signals:
    void Send(const QStringList &frames);

private:
    void showPreview();
    void warn(const QString &text);
    QSize targetSize() const;

    Dialogs *m_dialogs = nullptr;
    CardFileChooser m_chooser;
    std::function<QSize()> m_screenSize;
    QImage m_image;
    QLineEdit *m_path = nullptr;
    QLabel *m_preview = nullptr;
    QLabel *m_status = nullptr;
    QSpinBox *m_width = nullptr;
    QSpinBox *m_height = nullptr;
    QSpinBox *m_slot = nullptr;
    QRadioButton *m_startup = nullptr;
    QRadioButton *m_signalLoss = nullptr;
};
