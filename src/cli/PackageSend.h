#pragma once

#include <QString>
#include <functional>

class CliContext;

// Sends a parameter package to the chosen boards as the data package page does: each
// component's frames listed on stderr, then `confirm` (not asked on a dry run), then one list.
int sendParameterPackage(CliContext &ctx, const QString &path, const std::function<bool()> &confirm);
