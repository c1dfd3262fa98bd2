#pragma once

#include <QObject>

#include "screen/ScreenReadBack.h"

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
    void onValue(int desAddr, const QString &code, int data);
    void onListFinished();
    void done(int exitCode);

    CliContext &m_ctx;
    LinkSession *m_session;
    QString m_out;
    ScreenReadBack m_readBack;
    int m_cards = 0;
    bool m_done = false;
};
