#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

struct SimRequest;

// The pictures a sending card keeps in its slots ("4300" header, "4301" sections of whole
// RGB rows, "4302" end; docs/STORED-IMAGES.md). A picture goes into its slot only when the end
// frame comes after every section of the header's size: until then the slot keeps what it
// had. A read of the header of an empty slot returns zeros; a section read returns the stored
// rows, cut or zero-filled to the length asked. A header that cannot be a picture, a section
// before its header, out of order or of the wrong length get ACK_PARAMETER_ERR or
// ACK_DATA_LEN_ERROR and change nothing.
class StoredImageState
{
public:
    static bool handles(const QString &code);

    struct Result
    {
        quint8 status = 0;
        QByteArray data;
        QString note;
    };
    Result handle(const SimRequest &request);

    // The header bytes of a stored picture (empty when the slot is empty) and its pixels.
    QByteArray header(int slot) const { return m_slots.value(slot).header; }
    QByteArray pixels(int slot) const { return m_slots.value(slot).pixels; }
    // {"2": {"width": 4, "height": 2, "when": "signal-loss"}}
    QJsonObject toJson() const;

private:
    struct Picture
    {
        QByteArray header; // 12 bytes as sent
        QByteArray pixels;
        int width = 0, height = 0, rowsPerSection = 0, nextSection = 0;
    };
    Result write(const SimRequest &r, int slot, int index);
    Result read(const SimRequest &r, int slot, int index) const;

    QHash<int, Picture> m_slots;
    QHash<int, Picture> m_incoming;
};
