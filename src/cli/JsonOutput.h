#pragma once

#include <QJsonObject>
#include <QString>

class CliContext;

// --json: one JSON document on stdout per command; messages stay on stderr.
namespace JsonOutput {
void print(CliContext &ctx, const QJsonObject &document);
// What a read saved: {"file": path, "values": {"Group/Key": "value", ...}}, the values as the
// file holds them (the wall backup's part names choose how it is read).
QJsonObject savedFile(const QString &path, const QString &part);
// Prints the saved file's document under --json, else the path alone, as the reads always did.
void printSaved(CliContext &ctx, const QString &path, const QString &part);
} // namespace JsonOutput
