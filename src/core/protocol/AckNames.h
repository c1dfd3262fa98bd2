#pragma once

#include <QString>
#include <QStringList>

// Names of the reply status (ACK) values, indexed by value.
namespace AckNames {
constexpr int kCount = 27;
// Untranslated names, in value order.
const QStringList &all();
// The translated name, or "(NO DEFINITION)" for a value outside the list.
QString name(int status);
} // namespace AckNames
