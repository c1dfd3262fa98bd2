/*
 * Builds and parses the product parameter record. Each non-empty product text becomes a type byte,
 * a byte-count byte and its encoded hex text. The entries are joined behind the record's register
 * code and a 16-bit byte count. decode walks the same layout back into the texts and replaces them
 * only when every entry is well formed.
 */
#include "ProductRecord.h"

#include "RegisterMap.h"
#include "maker/Utility.h"
#include "protocol/FrameCodec.h"
#include "protocol/TextField.h"

namespace ProductRecord {

QString decodeErrorText()
{
    return QCoreApplication::translate("ProductRecord", "Unicode编码错误");
}

BatchResult build(const CardConfigModel &model)
{
    BatchResult r;
    const ProductTexts &texts = model.productTexts();
    QString entries;
    for (int type = 0; type < kProductFieldCount; ++type) {
        const QString text = texts.at(size_t(type)).trimmed();
        if (text.isEmpty())
            continue;
        if (text.size() > kMaxFieldChars) {
            r.messages << CardMessage{CardMessageText::warningTitle(),
                                      QCoreApplication::translate("ProductRecord", "产品参数过长（最多%1个字符），未发送：%2")
                                          .arg(kMaxFieldChars).arg(text)};
            continue;
        }
        const QString encoded = TextField::encode(text);
        // Hex text holds two digits per byte, so size()/2 is the entry's byte count that goes into
        // the length byte.
        entries += FrameCodec::hexByte(type) + FrameCodec::hexByte(encoded.size() / 2) + encoded;
    }
    // The frame is produced even when every text is empty or too long; the record then carries a
    // byte count of 0 and no entries.
    r.frames << QLatin1String(RegisterMap::kProductRecord) + FrameCodec::le16(quint16(entries.size() / 2)) + entries;
    return r;
}

bool decode(const QString &dataText, ProductTexts &texts, CardMessage *message)
{
    auto fail = [message](const QString &text) {
        if (message)
            *message = CardMessage{CardMessageText::warningTitle(), text};
        return false;
    };
    ProductTexts out;
    int pos = 0;
    // Each entry is 2 hex digits of type, 2 of byte count, then 2×bytes digits of text; e.g. a
    // count of 03 consumes 4 + 6 = 10 digits.
    while (pos < dataText.size()) {
        bool okType = false;
        bool okLen = false;
        const int type = dataText.mid(pos, 2).toInt(&okType, 16);
        const int bytes = dataText.mid(pos + 2, 2).toInt(&okLen, 16);
        // toInt() also takes a sign: "-5" must not index the texts or step backwards.
        if (!okType || !okLen || type < 0 || type >= kProductFieldCount || bytes < 0
            || pos + 4 + 2 * bytes > dataText.size())
            return fail(decodeErrorText());
        QString text;
        if (!Utility().Unicode2Chinese(dataText.mid(pos + 4, 2 * bytes), text))
            return fail(decodeErrorText());
        // A type that appears twice keeps the later entry's text.
        out[size_t(type)] = text;
        pos += 4 + 2 * bytes;
    }
    texts = out;
    return true;
}

} // namespace ProductRecord
