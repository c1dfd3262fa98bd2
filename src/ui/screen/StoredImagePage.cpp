/*
 * Lets the user pick a picture, preview it as the wall would show it and send it to a stored-image
 * slot of the sending card. loadImage reads the file through StoredImagePicture into m_image;
 * showPreview and the send both scale m_image to the width and height spin boxes through
 * StoredImagePicture::fromImage. The send turns that picture, the slot number and the start-up or
 * signal-loss choice into frames with StoredImageFrames::sendList and emits them as Send for
 * another object to transmit. The screen size comes from an optional callback, and warnings use
 * the given Dialogs or a local one.
 */
#include "StoredImagePage.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "StoredImagePicture.h"
#include "common/Dialogs.h"
#include "screen/StoredImageFrames.h"

namespace {
// 480 by 270 is a 16:9 box matching the default 1920×1080 screen.
constexpr int kPreviewWidth = 480;
constexpr int kPreviewHeight = 270;

// Both helpers make widgets without a parent; adding them to a layout that sits on a widget gives
// them one.
QPushButton *button(const QString &text, const char *name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    return b;
}

QSpinBox *spin(const char *name, int min, int max, int value)
{
    auto *s = new QSpinBox;
    s->setObjectName(QLatin1String(name));
    s->setRange(min, max);
    s->setValue(value);
    return s;
}
} // namespace

StoredImagePage::StoredImagePage(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    auto *fileRow = new QHBoxLayout;
    m_path = new QLineEdit;
    m_path->setObjectName(QStringLiteral("lineEdit_ImagePath"));
    m_path->setReadOnly(true);
    auto *choose = button(tr("选择图片"), "Btn_ChooseImage");
    fileRow->addWidget(new QLabel(tr("图片：")));
    fileRow->addWidget(m_path, 1);
    fileRow->addWidget(choose);
    column->addLayout(fileRow);

    m_preview = new QLabel;
    m_preview->setObjectName(QStringLiteral("label_ImagePreview"));
    m_preview->setFixedSize(kPreviewWidth, kPreviewHeight);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);
    column->addWidget(m_preview);

    auto *group = new QGroupBox(tr("预存设置"));
    auto *grid = new QGridLayout(group);
    // Both sides are capped at kMaxSide; the defaults are 1920 by 1080.
    m_width = spin("spinBox_ScreenWidth", 1, StoredImageFrames::kMaxSide, 1920);
    m_height = spin("spinBox_ScreenHeight", 1, StoredImageFrames::kMaxSide, 1080);
    auto *fromScreen = button(tr("取屏幕尺寸"), "Btn_ScreenSize");
    grid->addWidget(new QLabel(tr("屏幕宽度：")), 0, 0);
    grid->addWidget(m_width, 0, 1);
    grid->addWidget(new QLabel(tr("屏幕高度：")), 0, 2);
    grid->addWidget(m_height, 0, 3);
    grid->addWidget(fromScreen, 0, 4);
    m_slot = spin("spinBox_ImageSlot", StoredImageFrames::kMinSlot, StoredImageFrames::kMaxSlot, 1);
    grid->addWidget(new QLabel(tr("画面编号：")), 1, 0);
    grid->addWidget(m_slot, 1, 1);
    m_startup = new QRadioButton(tr("开机时显示"));
    m_startup->setObjectName(QStringLiteral("radioButton_Startup"));
    // Start-up is the default; the two buttons share the group box as parent, so checking one
    // unchecks the other.
    m_startup->setChecked(true);
    m_signalLoss = new QRadioButton(tr("输入信号丢失时显示"));
    m_signalLoss->setObjectName(QStringLiteral("radioButton_SignalLoss"));
    grid->addWidget(m_startup, 2, 0, 1, 2);
    grid->addWidget(m_signalLoss, 2, 2, 1, 3);
    // Columns 0 to 4 hold the controls; the empty column 5 takes the spare width and keeps them
    // packed to the left.
    grid->setColumnStretch(5, 1);
    column->addWidget(group);

    auto *sendRow = new QHBoxLayout;
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("label_ImageStatus"));
    m_status->setWordWrap(true);
    auto *send = button(tr("发送到发送卡"), "Btn_SendImage");
    sendRow->addWidget(m_status, 1);
    sendRow->addWidget(send);
    column->addLayout(sendRow);
    column->addStretch(1);

    connect(choose, &QPushButton::clicked, this, &StoredImagePage::on_Btn_ChooseImage_clicked);
    connect(fromScreen, &QPushButton::clicked, this, &StoredImagePage::on_Btn_ScreenSize_clicked);
    connect(send, &QPushButton::clicked, this, &StoredImagePage::on_Btn_SendImage_clicked);
    // Each size change redraws the preview; showPreview returns at once while no picture is
    // loaded.
    connect(m_width, qOverload<int>(&QSpinBox::valueChanged), this, &StoredImagePage::showPreview);
    connect(m_height, qOverload<int>(&QSpinBox::valueChanged), this, &StoredImagePage::showPreview);
}

QString StoredImagePage::imageFilter()
{
    return tr("图片文件(*.png *.jpg *.jpeg *.bmp)");
}

void StoredImagePage::warn(const QString &text)
{
    // Without a Dialogs set, a local one lives just for this call.
    Dialogs fallback;
    (m_dialogs ? m_dialogs : &fallback)->warning(this, tr("警告"), text);
}

QSize StoredImagePage::targetSize() const
{
    return QSize(m_width->value(), m_height->value());
}

void StoredImagePage::on_Btn_ChooseImage_clicked()
{
    // The screen's size first, so the preview shows the picture as the wall will.
    on_Btn_ScreenSize_clicked();
    // The chooser opens even when no screen size was found; the status line then asks for a size
    // to be typed.
    const QString path = m_chooser.open(this, tr("选择图片"), imageFilter());
    if (!path.isEmpty())
        loadImage(path);
}

void StoredImagePage::on_Btn_ScreenSize_clicked()
{
    // With no callback set, QSize() is empty and the message is shown; a zero width or height from
    // the callback counts as empty too.
    const QSize size = m_screenSize ? m_screenSize() : QSize();
    if (size.isEmpty()) {
        m_status->setText(tr("屏幕连接中没有接收卡，请输入屏幕尺寸。"));
        return;
    }
    m_width->setValue(size.width());
    m_height->setValue(size.height());
}

bool StoredImagePage::loadImage(const QString &path)
{
    QImage image;
    QString error;
    // On failure m_image and the path field keep the previous picture.
    if (!StoredImagePicture::load(path, &image, &error)) {
        warn(error);
        return false;
    }
    m_image = image;
    m_path->setText(QDir::toNativeSeparators(path));
    showPreview();
    return true;
}

void StoredImagePage::showPreview()
{
    if (m_image.isNull())
        return;
    // What the wall shows: the picture stretched to the screen, then fitted into the preview.
    const QImage onWall = StoredImagePicture::toImage(StoredImagePicture::fromImage(m_image, targetSize()));
    // Fitted into 476×266; a 1920×1080 wall gives 266/1080 < 476/1920, so height limits it and the
    // preview is about 473×266.
    m_preview->setPixmap(QPixmap::fromImage(
        onWall.scaled(kPreviewWidth - 4, kPreviewHeight - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_status->setText(tr("图片 %1×%2，发送时缩放为 %3×%4").arg(m_image.width()).arg(m_image.height())
                          .arg(targetSize().width()).arg(targetSize().height()));
}

void StoredImagePage::on_Btn_SendImage_clicked()
{
    // Without a picture there is nothing to scale, so the send stops here.
    if (m_image.isNull()) {
        warn(tr("请先选择图片！"));
        return;
    }
    QString error;
    const QStringList frames = StoredImageFrames::sendList(
        StoredImagePicture::fromImage(m_image, targetSize()), m_slot->value(),
        m_signalLoss->isChecked() ? StoredImageFrames::When::SignalLoss : StoredImageFrames::When::Startup, &error);
    // An empty list means sendList refused, and its error is shown.
    if (frames.isEmpty()) {
        warn(error);
        return;
    }
    // The status says sending as soon as the frames are emitted; the page itself transmits
    // nothing.
    m_status->setText(tr("正在发送预存画面%1。。。").arg(m_slot->value()));
    emit Send(frames);
}
