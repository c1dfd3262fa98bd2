#pragma once

#include <QObject>

#include "screen/ScreenConnectionReader.h"

class CliContext;
class LinkSession;

// Reads the HDMI layout of `cards` cards back, the way the screen connection page does, and
// saves it as a connection file; finishes the command.
class ScreenReader : public QObject
{
public:
    ScreenReader(CliContext &ctx, LinkSession *session, const QString &out);

    void start(int cards);

private:
    void onFinished(bool ok, const QString &error);

    CliContext &m_ctx;
    ScreenConnectionReader m_reader;
    QString m_out;
};
