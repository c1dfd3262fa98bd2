/*
 * Writes --json documents as indented UTF-8 JSON on the context's output stream and flushes it. It
 * also builds the document for a file that a read has saved: the fields WallDiff reads out of the
 * file under the given part name, each stored as a string keyed by its name, together with the
 * file path.
 */
#include "JsonOutput.h"

#include <QJsonDocument>

#include "CliContext.h"
#include "wall/WallDiff.h"

namespace JsonOutput {

void print(CliContext &ctx, const QJsonObject &document)
{
    ctx.out() << QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
    ctx.out().flush();
}

QJsonObject savedFile(const QString &path, const QString &part)
{
    QMap<QString, QString> fields;
    QString error;
    WallDiff::fields(path, part, &fields, &error);
    QJsonObject values;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        values.insert(it.key(), it.value());
    QJsonObject o;
    o.insert(QStringLiteral("file"), path);
    o.insert(QStringLiteral("values"), values);
    return o;
}

void printSaved(CliContext &ctx, const QString &path, const QString &part)
{
    if (ctx.options().json)
        print(ctx, savedFile(path, part));
    else
        ctx.out() << path << '\n';
}

} // namespace JsonOutput
