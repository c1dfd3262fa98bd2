#pragma once

#include <QStringList>
#include <functional>

class CliContext;
class LinkSession;

// Sending one list of frames from a command: printed under --dry-run, else through a link
// session's engine.
namespace ListSend {
// The frames as the engine would write them (board byte stamped, checksum appended), one a line.
int printDryRun(CliContext &ctx, const QStringList &frames);
// A link session that lives until the program ends.
LinkSession *newSession(CliContext &ctx);
// Opens the controller link, then runs start(); a link that cannot be opened ends the command
// with its reason. Returns kExitPending, for the command to return.
int whenConnected(CliContext &ctx, LinkSession *session, std::function<void()> start);
// Counts the boards over the serial ports, then runs start(count) with the port left open on
// board 1's controller, as a detection leaves it; no board ends the command. Returns kExitPending.
int whenCounted(CliContext &ctx, LinkSession *session, std::function<void(int)> start);
// Connects, sends the list and finishes the command: 0 when it went through (or done() runs
// instead, to go on), 1 when it was aborted or no controller answered. Under --dry-run prints it.
int send(CliContext &ctx, const QStringList &frames, std::function<void()> done = nullptr);
} // namespace ListSend
