#include <QCoreApplication>
#include <QTextStream>

#include "protocol/FrameCodec.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    if (args.size() >= 2 && args.at(0) == QLatin1String("frame")) {
        for (const QString &t : args.mid(1))
            out << FrameCodec::withChecksum(t) << '\n';
        return 0;
    }
    QTextStream(stderr) << "usage: krmctl frame TEXT...\n";
    return 2;
}
