#pragma once

#include "BatchResult.h"
#include "CardConfigModel.h"

// The product parameter record (code 0203): up to fifteen type-length-value text entries.
namespace ProductRecord {

// A length byte holds at most 255 bytes, three per character.
constexpr int kMaxFieldChars = 85;

QString decodeErrorText();  // "Unicode编码错误"

// The record frame from the product texts of the model's product type. A text longer than
// kMaxFieldChars is left out with a warning rather than cut.
BatchResult build(const CardConfigModel &model);

// Entries of a read-back data text (as it came off the wire, each character EF hi lo).
// On any malformed entry returns false with a message and leaves texts untouched; otherwise
// every field takes its entry's text, fields without an entry become empty.
bool decode(const QString &dataText, ProductTexts &texts, CardMessage *message);

} // namespace ProductRecord
