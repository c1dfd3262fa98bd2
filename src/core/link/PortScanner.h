#pragma once

#include <QStringList>

// The serial ports a controller may sit behind: the system's ports, the extra names of
// the setting "Link/ExtraPorts" and the caller's own list (e.g. a simulator's pty, which
// the system never lists). Names that do not exist are dropped, and two names for the
// same device (a symlink and its target) count once.
namespace PortScanner {
constexpr const char *kExtraPortsKey = "Link/ExtraPorts";

QStringList extraPortsSetting();
QStringList candidatePorts(const QStringList &callerExtra = {});
// Whether two names stand for the same device ("ttyS0" and "/dev/ttyS0", a link and its target).
bool samePort(const QString &a, const QString &b);
// Pure part, for tests: system names first, then extras; resolves and deduplicates.
QStringList mergePorts(const QStringList &systemPorts, const QStringList &extras);
} // namespace PortScanner
