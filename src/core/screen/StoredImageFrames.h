#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QSize>
#include <QStringList>

struct ScreenLayout;

// A picture the sending card keeps and shows by itself: at start-up, or when the input signal
// is lost. Pixels are 24-bit RGB, rows top to bottom, each row left to right.
struct StoredImage
{
    int width = 0;
    int height = 0;
    QByteArray rgb; // width x height x 3 bytes

    bool isValid() const { return width > 0 && height > 0 && rgb.size() == qint64(width) * height * 3; }
    bool operator==(const StoredImage &o) const { return width == o.width && height == o.height && rgb == o.rgb; }
};

// The frames of a stored image (texts without checksum), all to the sending card itself
// (receiver 000000), laid out in docs/STORED-IMAGES.md:
//   "4300" write  header: width, height (16 bits each), when, 00, rows a section (16 bits),
//                 pixel bytes (32 bits), all little-endian, 12 bytes
//   "4301" write  one section: whole pixel rows
//   "4302" write  end, data 01
//   "4300" read   the header back; "4301" read a section back
// Address field (4 bytes as text, most significant first, as the upgrade writes it):
// "<SS>00<IIII>": the slot, then the section index from 0; header and end carry index 0000
// and the section count.
class StoredImageFrames
{
    Q_DECLARE_TR_FUNCTIONS(StoredImageFrames)
public:
    enum class When { Startup = 1, SignalLoss = 2 };

    static constexpr int kMinSlot = 1;
    static constexpr int kMaxSlot = 8;
    static constexpr int kHeaderBytes = 12;
    static constexpr int kDefaultSectionSize = 5120;
    static constexpr int kMaxSide = 0xFFFF;

    struct Header
    {
        int width = 0;
        int height = 0;
        When when = When::Startup;
        int rowsPerSection = 0;
        quint32 bytes = 0;

        int sectionCount() const { return rowsPerSection > 0 ? (height + rowsPerSection - 1) / rowsPerSection : 0; }
        // Pixel bytes of section `index`.
        int sectionBytes(int index) const;
    };

    static QString addressText(int slot, int index);
    // Whole rows, as many as fit in `sectionSize` bytes, at least one.
    static int rowsPerSection(int width, int sectionSize);

    // Header, sections, end. Empty with a message for an invalid image, slot or section size.
    static QStringList sendList(const StoredImage &image, int slot, When when, QString *error,
                                int sectionSize = kDefaultSectionSize);
    static QString headerReadFrame(int slot);
    static QStringList sectionReadFrames(const Header &header, int slot);

    // The header from its read-back data (hex text); false with a message when it cannot be one.
    static bool parseHeader(const QString &dataHex, Header *header, QString *error);
    // The image from the sections' read-back data, in order.
    static bool assemble(const Header &header, const QStringList &sectionHex, StoredImage *image, QString *error);

    static QString slotText();

    // The wall's size in pixels: the box around the layout's cards; empty without cards.
    static QSize screenSize(const ScreenLayout &layout);
};
