#pragma once

#include <QList>
#include <QString>

#include "cardconfig/PackageSender.h"
#include <functional>

class CliContext;

// Sends a parameter package to the chosen boards as the data package page does: each
// component's frames listed on stderr, then `confirm` (not asked on a dry run), then one list.
int sendParameterPackage(CliContext &ctx, const QString &path, const std::function<bool()> &confirm);
// Builds the package's frames and lists its components on stderr; false (after saying why)
// when a component is missing or does not load.
bool listParameterPackage(CliContext &ctx, const QString &path, QList<PackageSender::Part> *parts);
